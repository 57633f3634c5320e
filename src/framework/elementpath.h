// elementpath.h — element paths: dotted texts that name a value or an element reachable from an element.
//
// A path is a chain of class-typed property names and searches among an entity's elements, ending in
// a property whose text is wanted ("ObjectModel.FINDELEMENTBYNAME(x).Count"), in ELEMENT.<property>
// for one line per element of an entity (list form), or in an element (element form). Tokens lie
// between the delimiters "(", ")" and "." and are trimmed (NextToken, textroutines.h). The script
// interpreter (commandline.h) evaluates its property paths with these.
//
// Errors throw EPathError with the Czech message shown to the user; positions in messages are 1-based
// character positions in the path. A property that does not exist reads as an empty text (text and
// list forms) or nil (element form); only stepping through nil is an error. FINDELEMENTBYCLASS of a
// class that is not registered lets EClassNotFound through.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace dozizi::framework {

class TElement;

// A path that does not lead anywhere; what() is the message for the user.
class EPathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of the property at the end of path, evaluated from self.
std::string ExecuteCommandLine(TElement& self, const std::string& path);
// One line (a property at the end), or one line per element of an entity (ELEMENT.<property>).
std::vector<std::string> ExecuteCommandLineToList(TElement& self, const std::string& path);
// The element at the end of path (a class-typed property or a search step); nil when the last step
// finds nothing. An empty path gives nil. Not owned by the caller.
TElement* ExecuteCommandLineToElement(TElement& self, const std::string& path);

}  // namespace dozizi::framework
