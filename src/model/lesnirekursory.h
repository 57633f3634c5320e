// lesnirekursory.h — walkers over forest subtrees (counts, value lists, sums, joined texts, class
// removal, grouping), the ini-backed ANO/NE lists, and a few list and file routines.
//
// Every walker acts on each element before its children (VisitBefore) and enters every entity; set
// the class or property, set Input, DoIt, read the result. Counters and sums start at 0.
//
// VytvorIndexTabulky: our data layer keeps no secondary index files. "Building" an index therefore
// means making the field list the table's current index (SetIndexFieldNames); nothing is written
// beside the table, and the index name is only used in messages.
#pragma once

#include <cstdint>
#include <string>

#include "framework/recursor.h"
#include "model/obecnylesniprvek.h"

namespace dozizi::db {
class TTable;
}
namespace dozizi::framework {
class TGroupper;
class TIntegerListElement;
class TStringListElement;
}  // namespace dozizi::framework

namespace dozizi::model {

// The common hooks of the forest walkers: Process before the children, every entity entered.
class TLesniRekursor : public framework::TRecursor {
  DOZIZI_CLASS(TLesniRekursor, framework::TRecursor)

 public:
  bool GoInside(framework::TElement* e) override { return true; }
  bool VisitBefore(framework::TElement* e) override { return true; }
};

// Runs the grouping tool on every entity.
class TRecurursivniGroupper : public TLesniRekursor {
  DOZIZI_CLASS(TRecurursivniGroupper, TLesniRekursor)

 public:
  framework::TGroupper* GetGroupper() const { return FGroupper; }
  void SetGroupper(framework::TGroupper* g) { FGroupper = g; }   // not owned
  void Process(framework::TElement* e) override;

 private:
  framework::TGroupper* FGroupper = nullptr;
};

// Counts the elements of AClass (descendants too).
class TPocetPrvku : public TLesniRekursor {
  DOZIZI_CLASS(TPocetPrvku, TLesniRekursor)

 public:
  const framework::TMetaClass* GetAClass() const { return FClass; }
  void SetAClass(const framework::TMetaClass* c) { FClass = c; }
  std::int32_t GetpocetElement() const { return FPocetElement; }
  void Process(framework::TElement* e) override;

 protected:
  const framework::TMetaClass* FClass = nullptr;
  std::int32_t FPocetElement = 0;
};

// Counts the elements of AClass that hold no elements.
class TPocetHolin : public TPocetPrvku {
  DOZIZI_CLASS(TPocetHolin, TPocetPrvku)

 public:
  void Process(framework::TElement* e) override;
};

// Counts the memberships of AClass elements in AEntiClass entities (directly, or one level up).
class TPocetPrvkuVEntite : public TLesniRekursor {
  DOZIZI_CLASS(TPocetPrvkuVEntite, TLesniRekursor)

 public:
  void SetAClass(const framework::TMetaClass* c) { FClass = c; }
  void SetAEntiClass(const framework::TMetaClass* c) { FEntiClass = c; }
  std::int32_t GetpocetElement() const { return FPocetElement; }
  void Process(framework::TElement* e) override;

 private:
  const framework::TMetaClass* FClass = nullptr;
  const framework::TMetaClass* FEntiClass = nullptr;
  std::int32_t FPocetElement = 0;
};

// Lists the distinct integer values of a property into Output (a TIntegerListElement, set by the
// caller), each item named by the value's text.
class TVytvorSeznamPodleProperty : public TLesniRekursor {
  DOZIZI_CLASS(TVytvorSeznamPodleProperty, TLesniRekursor)

 public:
  std::string FPropertaStr;
  void Process(framework::TElement* e) override;
};

// Writes HodnotaStr into the property of every element that has it.
class TNastavHodnotuProperty : public TLesniRekursor {
  DOZIZI_CLASS(TNastavHodnotuProperty, TLesniRekursor)

 public:
  std::string FPropertaStr, FHodnotaStr;
  void Process(framework::TElement* e) override;
};

// Sums a property read as a number in the user's format (std::invalid_argument for a value that is
// not one; the walk ends there).
class TSumaPodleProperty : public TLesniRekursor {
  DOZIZI_CLASS(TSumaPodleProperty, TLesniRekursor)

 public:
  std::string FPropertaStr;
  double FSuma = 0;
  void Process(framework::TElement* e) override;
};

// Sums TV_P and PRO_P of the elements whose VEK is at most 40.
class TSumVychovaDo40LET : public TSumaPodleProperty {
  DOZIZI_CLASS(TSumVychovaDo40LET, TSumaPodleProperty)

 public:
  void Process(framework::TElement* e) override;
};

// Joins the distinct values of a property with Oddelovac, in order of first appearance.
class TSumRetezecPodleProperty : public TLesniRekursor {
  DOZIZI_CLASS(TSumRetezecPodleProperty, TLesniRekursor)

 public:
  std::string FPropertaStr, FRetezec, FOddelovac;
  void Process(framework::TElement* e) override;
};

// Frees, in every entity, its elements of AClass (last first).
class TMazacTridy : public TLesniRekursor {
  DOZIZI_CLASS(TMazacTridy, TLesniRekursor)

 public:
  void SetAClass(const framework::TMetaClass* c) { FClass = c; }
  void Process(framework::TElement* e) override;

 private:
  const framework::TMetaClass* FClass = nullptr;
};

// A new list read from the ini section's values (name=value lines); without them the message
// "Chybí soubor …" and an element without a list. The caller owns the element.
TLesniStringListElement* NactiSeznamZIni(const std::string& soubor, const std::string& sekce);
// The values of the items whose name (trimmed, upper-cased) equals the argument, joined.
std::string StringVybranych(framework::TStringListElement* seznam, const std::string& nameDleNehozSeVybira,
                            const std::string& oddelovac);
// Makes the values of the list's "index:" items (";"-joined) the table's current index and opens the
// table; false after a message when the fields or the table refuse.
bool VytvorIndexTabulky(db::TTable& tabulka, framework::TStringListElement* seznam, const std::string& jmenoIndexu);
// The field list VytvorIndexTabulky builds from a list.
std::string PoleIndexu(framework::TStringListElement* seznam);
// Directory entries matching the mask (wildcards * and ? in the file name, letter case ignored).
std::int32_t PocetSouboru(const std::string& maska);
// Items of the first list whose name is also an item name of the second.
std::int32_t PocetShodnychJmen(framework::TStringListElement* prvni, framework::TStringListElement* druhy,
                               bool hlasit);

}  // namespace dozizi::model
