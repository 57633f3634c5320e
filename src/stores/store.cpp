// store.cpp — the store interface has no code of its own; this unit anchors the library.
#include "stores/store.h"
