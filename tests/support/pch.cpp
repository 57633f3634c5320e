// pch.cpp — the target that compiles the test binaries' shared precompiled header (see CMakeLists.txt).
