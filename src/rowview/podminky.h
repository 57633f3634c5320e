// podminky.h — conditions on the row view: a text in the framework's condition language whose
// identifiers are the view's columns, evaluated on the row the view shows.
#pragma once

#include <memory>
#include <string>

namespace dozizi::framework {
class TCondition;
}

namespace dozizi::rowview {

class TLHCPrezCele;

// Parses the text once; an empty text gives a condition that never holds. A text that does not parse
// raises framework::SyntaxExcept.
std::unique_ptr<framework::TCondition> VytvorPodminku(const std::string& text);

// True without a condition; else true only when the condition yields the Boolean True on the view's
// current row. The view becomes the condition's parameter 0. Errors of the evaluation reach the caller.
bool SplnujePodminku(TLHCPrezCele& view, framework::TCondition* podminka);

// Installs the row view as the forest model's condition evaluator (start-up).
void PripojVyhodnocovacPodminek();

}  // namespace dozizi::rowview
