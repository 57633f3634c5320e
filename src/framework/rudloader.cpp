// rudloader.cpp — the model-file readers (see rudloader.h).
#include "framework/rudloader.h"

#include <charconv>
#include <deque>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "framework/textroutines.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {

namespace {

// These three predicates group the kind numbers used by both the file and the live properties, so
// LoadProperties can choose how to read a value and SetProperty how to convert it. A kind in none
// of the groups is handled by its number (4 and 7) or carries no value.
bool IsOrdinalFileKind(int k) { return k == 1 || k == 3 || k == 6; }
bool IsCharKind(int k) { return k == 2 || k == 9; }
bool IsStringKind(int k) { return k == 5 || k == 10 || k == 18; }

// Decides whether an element may be linked into more than one entity. For the two families tested
// here Link accepts a second parent; any other element already linked is refused, since each of
// its parents would free it.
bool KeepsOwners(const TElement& e) {
  return e.InheritsFrom(TOwnerElement::ClassInfo()) || e.InheritsFrom(TOwnerEntity::ClassInfo());
}

// A whole decimal integer ("12", "-7"); 0 for anything else.
std::int64_t DecimalOrZero(const std::string& text) {
  // from_chars takes a leading minus but no leading plus, hence the skip below. The whole text
  // must be consumed: "+12" gives 12, while "12 ", "1.5", an empty text and a number too large for
  // 64 bits all give 0.
  std::int64_t value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  return (ec == std::errc() && end == last && first != last) ? value : 0;
}

// One property of a class record.
struct TFileProperty {
  std::string Name;
  int FileKind = 0;                 // after the mapping 2 → 9
  // Stays −1 for a property that cannot be set. The record is kept all the same, because element
  // records name properties by their index in this list and the value must still be read to stay
  // in step with the file.
  int TrueIndex = -1;               // index in the live class, −1 when lost or incompatible
  bool Lost = false;
  bool Convert = false;             // TypeMishmash: convert values to the live kind
  const TPropInfo* Live = nullptr;
};

struct TFileClass {
  // With the " ?" form, Class is TOwnerEntity, so this name is for messages and must not be used
  // to look the class up.
  std::string Name;                 // the live class name, or the file's name + " ?"
  const TMetaClass* Class = nullptr;
  std::vector<TFileProperty> Properties;
};

// A value read from the file in its file kind.
struct TFileValue {
  std::int64_t Ord = 0;
  double Float = 0.0;
  std::string Str;
  TElement* Element = nullptr;
};

// An element reference whose target had not been read when it was met. The pointers into the class
// record stay valid until the end of the load, because FClasses is a deque that only grows at its
// end and a record's property list is complete before it is stored there.
struct TPendingReference {
  TElement* Holder;
  const TFileClass* Class;
  const TFileProperty* Property;
  int Position;
};

// Everything one load creates and the bookkeeping that lets it be freed safely.
class TLoadState {
 public:
  TLoadState(std::vector<std::string>& warnings) : FWarnings(warnings) {}
  // Does nothing after a finished load, since FreeUnheld or TakeRoot has emptied Container by
  // then. When an exception leaves the load, this is what frees the elements read so far.
  ~TLoadState() { FreeAfterFailure(); }

  std::vector<TElement*> Container;   // position n: the element of the n-th record
  // Runs parallel to Container, so both must grow and shrink together; Append and Clear do this,
  // and TakeRoot pops from both.
  std::vector<bool> Linked;           // linked into an entity by an element list
  std::unordered_set<const TElement*> Open;                   // records being read
  // Records only that a property was set, not to what. HeldValues reads the property again when it
  // needs the answer, so a value replaced later no longer counts as held.
  std::vector<std::pair<TElement*, const TPropInfo*>> Held;   // (holder, property) set to an element
  // Levels below each element, through element lists and element properties (design note 3).
  std::unordered_map<const TElement*, int> Height;

  void Warn(const std::string& text) { FWarnings.push_back(text); }

  int Append(TElement* e) {
    Container.push_back(e);
    Linked.push_back(false);
    return static_cast<int>(Container.size()) - 1;
  }

  // Records that parent holds child; refuses a tree deeper than kMaxTreeDepth, which freeing it (a
  // recursion per level) could not survive.
  void Below(const TElement* parent, const TElement* child) {
    // An element without an entry has height 0. A leaf therefore gives its parent 1, that one
    // gives its own parent 2, and so on; a child of height 999 is still accepted (1000), one of
    // height 1000 is refused (1001). The parent keeps the greatest height over all its children.
    auto found = Height.find(child);
    const int height = (found == Height.end() ? 0 : found->second) + 1;
    if (height > TRovezLoader::kMaxTreeDepth)
      throw EReadError("příliš hluboko vnořené elementy (více než " + std::to_string(TRovezLoader::kMaxTreeDepth) +
                       " úrovní)");
    int& mine = Height[parent];
    if (height > mine) mine = height;
  }

  // Links the element at `position` into `parent` (design note 3); a link that cannot be made is
  // dropped with a warning.
  void Link(TElement* parent, int parentPosition, int position, const std::string& className) {
    // The tests below run in order and the later ones rely on the earlier: the position is checked
    // before Container and Linked are indexed with it, and child is known to be set before
    // KeepsOwners looks at it. The reader of the older format passes −1 as parentPosition because
    // its parent is not yet in Container, which skips the test on the parent's own link.
    auto* entity = dynamic_cast<TEntity*>(parent);
    const bool valid = position >= 0 && position < static_cast<int>(Container.size());
    TElement* child = valid ? Container[position] : nullptr;
    const char* reason = nullptr;
    if (!entity) reason = "element nemůže obsahovat elementy";
    else if (!child) reason = "na této pozici není žádný element";
    else if (child == parent || Open.count(child)) reason = "element se ještě načítá";
    else if (parentPosition >= 0 && Linked[parentPosition]) reason = "obsahující element je už zařazen";
    else if (Linked[position] && !KeepsOwners(*child)) reason = "element bez vlastníků může být jen v jedné entitě";
    if (reason) {
      Warn("Loader Error: " + className + " element " + std::to_string(position) + ": " + reason);
      return;
    }
    // Stands outside the try block on purpose: too deep a tree must stop the whole load, while a
    // refusal by AddElement only costs this one link and leaves Linked unset, so the child can
    // still be linked elsewhere or freed at the end.
    Below(parent, child);
    try {
      entity->AddElement(child);
      Linked[position] = true;
    } catch (const std::exception& ex) {
      Warn("Loader Error: " + className + " element " + std::to_string(position) + ": " + ex.what());
    }
  }

  // After a load: frees every element that nothing holds (design note 4) except keep. An element held
  // only through properties that refer without owning (TPropInfo::RefersOnly) is held by nothing.
  void FreeUnheld(const TElement* keep) {
    // All decisions are made before the first delete, because HeldValues calls getters on the
    // holders and the loop asks each element for its owners; both need every element alive. A
    // linked element is left out since it goes with its entity.
    std::unordered_set<const TElement*> held = HeldValues(nullptr, false);
    std::vector<TElement*> doomed;
    for (std::size_t i = 0; i < Container.size(); ++i) {
      TElement* e = Container[i];
      if (!e || Linked[i] || e == keep || held.count(e) || e->GetOwnersCount() > 0) continue;
      doomed.push_back(e);
    }
    // The tables are emptied before the deletes, so that they never point to freed elements and
    // the destructor finds nothing left to do.
    Clear();
    for (TElement* e : doomed) delete e;
  }

  // After a failed load: frees every element read. First those that nothing holds (their elements and
  // owned values go with them), then, round by round, what is left alive and held by no element
  // still alive: values that their holders only referred to, whatever the property says of itself.
  void FreeAfterFailure() {
    if (Container.empty()) return;
    FHandles.clear();
    // Handles must be taken while every element is still alive. Later rounds ask Alive, which
    // compares the pointer with what the handle yields and does not dereference it.
    for (TElement* e : Container)
      if (e) FHandles.emplace(e, ObjectHandle(e));   // so that freed ones can be told without touching them
    std::vector<TElement*> doomed;
    {
      // Here even a property that only refers counts as holding, which puts off its value to the
      // rounds below. Deleting it now could be a second delete if the holder frees it after all.
      std::unordered_set<const TElement*> held = HeldValues(nullptr, true);
      for (std::size_t i = 0; i < Container.size(); ++i) {
        TElement* e = Container[i];
        if (e && !Linked[i] && !held.count(e) && e->GetOwnersCount() == 0) doomed.push_back(e);
      }
    }
    for (TElement* e : doomed) delete e;
    for (;;) {
      // Each round looks only at holders still alive, so a value whose holder went in the previous
      // round becomes free to delete. For example, if A refers to B and B to C without owning, A
      // goes first, then B, then C. The loop ends with the first round that finds no candidate.
      const std::unordered_set<const TElement*> held = HeldValues(&FHandles, true);
      std::vector<TElement*> roots;
      for (std::size_t i = 0; i < Container.size(); ++i) {
        TElement* e = Container[i];
        if (e && !Linked[i] && Alive(e) && !held.count(e)) roots.push_back(e);
      }
      if (roots.empty()) break;
      // Asked again for each element, because deleting an earlier one in this same round may have
      // freed it.
      for (TElement* e : roots)
        if (Alive(e)) delete e;
    }
    Clear();
  }

 private:
  bool Alive(const TElement* e) const {
    auto it = FHandles.find(e);
    return it != FHandles.end() && HandleObject(it->second) == e;
  }

  // The values the recorded properties hold now; with `handles`, of holders still alive only; with
  // `all`, also of properties that only refer.
  std::unordered_set<const TElement*> HeldValues(const std::unordered_map<const TElement*, std::int64_t>* handles,
                                                 bool all) const {
    // A getter's result is taken as it stands now. Holders that are no longer alive must be
    // skipped before Read, which would otherwise touch freed memory.
    std::unordered_set<const TElement*> held;
    for (const auto& [holder, property] : Held) {
      if (!all && property->RefersOnly) continue;
      if (handles && !Alive(holder)) continue;
      try {
        if (TPersistent* value = property->Read(*holder).Obj) held.insert(dynamic_cast<TElement*>(value));
      } catch (const std::exception&) {
        // a getter that fails holds nothing we could free safely
      }
    }
    return held;
  }

  void Clear() {
    Container.clear();
    Linked.clear();
    Held.clear();
    Height.clear();
    FHandles.clear();
  }

  std::vector<std::string>& FWarnings;
  std::unordered_map<const TElement*, std::int64_t> FHandles;
};

// --- the RUD reader ------------------------------------------------------------------------------------

class TRudLoad {
 public:
  TRudLoad(TRovezLoader& tool, std::string_view bytes, TLoadState& state)
      : FTool(tool), FReader(bytes), FState(state) {}

  // The element records of the outermost list, in order (inline records are not among them).
  const std::vector<TElement*>& TopLevel() const { return FTopLevel; }

  TElement* Run() {
    // The context is set before each stage, as LoadRud adds it to the message of any failure.
    // References still pending can be resolved only after LoadAll, when Container has all its
    // elements; an element that is still missing then is not in the file.
    const std::string_view signature = FReader.ReadRaw(4);
    if (signature != kRudSignature) throw EBadStream("chybný podpis souboru");
    FContext = "hlavička souboru";
    for (int i = 0; i < 3; ++i) FReader.ReadString();
    LoadAll(0);
    FContext = "konec souboru";
    ResolvePending();
    return FLastTopLevel;
  }

  std::string Context() const { return FContext + " (pozice " + std::to_string(FReader.Position()) + ")"; }

 private:
  // Reads a list of records; answers the element of the last element record completed in it.
  TElement* LoadAll(int depth) {
    // Bounds the recursion LoadAll, LoadElement, LoadProperties, LoadAll, which goes one level
    // deeper for each element written inline, so a file cannot exhaust the stack.
    if (depth > TRovezLoader::kMaxInlineDepth) throw EReadError("příliš hluboko vnořené elementy");
    FReader.ReadListBegin();
    TElement* last = nullptr;
    while (!FReader.EndOfList()) {
      // The first number of a record tells its sort: −1 opens a class record, any other value is
      // the number of the class of an element record. Class records may stand in nested lists too
      // and are numbered on through all of them, as FClasses is shared.
      const std::int32_t a = FReader.ReadInteger();
      if (a == -1) {
        FContext = "záznam třídy č. " + std::to_string(FClasses.size());
        LoadClass();
      } else {
        // In a nested list only the last element becomes the value of the property. Others read
        // there remain in Container and are freed by FreeUnheld unless something links or holds
        // them.
        last = LoadElement(a, depth);
        if (depth == 0) FTopLevel.push_back(last);
      }
      UpdateGauge();
    }
    if (depth == 0) FLastTopLevel = last;
    return last;
  }

  void LoadClass() {
    TFileClass record;
    const std::string name = FReader.ReadString();
    FReader.ReadInteger();   // the number: class records are numbered by their order
    // A class that is missing from the registry, or that cannot be created, is replaced by
    // TOwnerEntity. Its properties are then matched against those of TOwnerEntity: names found
    // there are still set, the rest are reported as lost.
    record.Class = GetRegisteredClass(name);
    if (record.Class && !record.Class->CanCreate()) record.Class = nullptr;
    if (record.Class) {
      record.Name = record.Class->ClassName();
    } else {
      FState.Warn(name + " - Unknown class !");
      record.Class = &TOwnerEntity::ClassInfo();
      record.Name = name + " ?";
    }
    FReader.ReadListBegin();
    while (!FReader.EndOfList()) {
      const std::string propertyName = FReader.ReadString();
      int kind = FReader.ReadInteger();
      // Only the low byte is compared, so both 2 and 258 become 9; any other kind is kept as read.
      if ((kind & 0xFF) == 2) kind = 9;
      AddClassProperty(record, propertyName, kind);
    }
    FClasses.push_back(std::move(record));
  }

  void AddClassProperty(TFileClass& record, const std::string& name, int fileKind) {
    TFileProperty p;
    p.Name = name;
    p.FileKind = fileKind;
    // Every path through this method adds exactly one entry to record.Properties, also for a lost
    // or incompatible property. Leaving one out would shift the indexes by which the element
    // records name the following properties.
    const int index = record.Class->PropertyIndex(name);
    if (index < 0) {
      p.Lost = true;
      FState.Warn(record.Name + " lost property: " + name);
      record.Properties.push_back(p);
      return;
    }
    p.Live = record.Class->Properties()[index];
    const int live = p.Live->Kind == TTypeKind::tkUString ? 18 : static_cast<int>(p.Live->Kind);
    bool compatible = false;
    // The order of the cases matters. Equal kinds pass first, then texts of kind 5 or 10 into any
    // text property. An element reference (7) never becomes text, nor a text an element. What
    // remains is converted if one side is a text; two different kinds without a text, such as 1 in
    // the file and 3 in the class, end as a type error and leave TrueIndex at −1.
    if (live == fileKind) {
      compatible = true;
    } else if (IsStringKind(live) && (fileKind == 5 || fileKind == 10)) {
      compatible = true;
    } else if (IsStringKind(live) && fileKind == 7) {
      compatible = false;
    } else if (IsStringKind(live) || (live != 7 && (fileKind == 5 || fileKind == 10))) {
      p.Convert = true;
      FState.Warn(record.Name + " property \"" + name + "\" type conv.: " + TypeKindName(fileKind) + " to " +
                  TypeKindName(live));
    }
    if (!compatible && !p.Convert) {
      FState.Warn(record.Name + " property \"" + name + "\" type error: " + std::to_string(fileKind));
      record.Properties.push_back(p);
      return;
    }
    p.TrueIndex = index;
    if (p.Live->Stored != TStoredRule::Never) {
      if (fileKind == 7 && p.Live->PropClass && !p.Live->PropClass->InheritsFrom(TElement::ClassInfo()))
        FState.Warn(record.Name + " property \"" + name + "\" is not Element!");
      if (!p.Live->HasGetter() || !p.Live->HasSetter())
        FState.Warn(record.Name + " property \"" + name + "\" is Read or Write Only!");
    }
    record.Properties.push_back(p);
  }

  TElement* LoadElement(std::int32_t classNumber, int depth) {
    const int position = static_cast<int>(FState.Container.size());
    FContext = "záznam elementu č. " + std::to_string(position);
    // Class numbers refer to records already read, so a class must be described before its first
    // element. The check also keeps a damaged number from indexing outside FClasses.
    if (classNumber < 0 || classNumber >= static_cast<int>(FClasses.size()))
      throw EReadError("třída č. " + std::to_string(classNumber) + " nebyla popsána");
    const TFileClass& record = FClasses[classNumber];
    auto* element = dynamic_cast<TElement*>(record.Class->Create());
    if (!element) throw EReadError("třídu " + record.Name + " nelze vytvořit");
    // Appended before its properties are read, because its position must be that of its record.
    // Elements written inline by those properties then get the following positions: if this one is
    // 5, the first inline element is 6. It also puts the element in the care of FState before
    // anything below can throw.
    FState.Append(element);
    // Marks the element as unfinished until its properties and element list are done; Link refuses
    // such an element as a child, which prevents an entity from ending up inside itself.
    FState.Open.insert(element);
    FReader.ReadInteger();   // the save index: records are numbered by their order
    LoadProperties(*element, record, depth);
    LoadElements(*element, position, record);
    FState.Open.erase(element);
    FContext = "záznam elementu č. " + std::to_string(position);
    return element;
  }

  void LoadProperties(TElement& element, const TFileClass& record, int depth) {
    FReader.ReadListBegin();
    while (!FReader.EndOfList()) {
      const std::int32_t index = FReader.ReadInteger();
      if (index < 0 || index >= static_cast<int>(record.Properties.size()))
        throw EReadError("vlastnost č. " + std::to_string(index) + " třída " + record.Name + " nemá");
      // The value is read by the kind in the file, not the live one, and also when the property is
      // lost. The bytes must be consumed either way, or the next index would be read from the
      // middle of a value.
      const TFileProperty& p = record.Properties[index];
      TFileValue value;
      const int kind = p.FileKind;
      if (IsOrdinalFileKind(kind)) {
        value.Ord = FReader.ReadInteger();
        // Kind 6 is unsigned: the integer read as −1 becomes 4294967295 instead of a negative
        // 64-bit value.
        if (kind == 6) value.Ord = static_cast<std::uint32_t>(value.Ord);
      } else if (IsCharKind(kind)) {
        const std::u32string c = sys::Utf8Decode(FReader.ReadChar());
        value.Ord = c.empty() ? 0 : c[0];
      } else if (kind == 4) {
        value.Float = FReader.ReadFloat();
      } else if (IsStringKind(kind)) {
        value.Str = FReader.ReadString();
      } else if (kind == 7) {
        // Four forms of reference: −2 is followed by a nested list holding the element itself, a
        // number from 0 is a position in Container, −1 means no element, and anything lower is
        // reported. In the last two cases value.Element stays null and SetProperty writes that
        // null to the property.
        const std::int32_t r = FReader.ReadInteger();
        if (r == -2) {
          // Reading the nested records overwrites FContext, so it is put back for a failure in the
          // rest of this element.
          const std::string context = FContext;
          value.Element = LoadAll(depth + 1);
          FContext = context;
          if (value.Element) value.Element->SetID(-1);
        } else if (r >= 0 && r < static_cast<int>(FState.Container.size())) {
          value.Element = FState.Container[r];
        } else if (r >= 0) {
          FPending.push_back({&element, &record, &p, r});   // resolved at the end (design note 2)
          continue;
        } else if (r != -1) {
          FState.Warn("Loader Error: " + record.Name + " ClassProperty " + p.Name);
        }
      } else {
        continue;   // other kinds carry no value
      }
      SetProperty(element, record, p, value);
    }
  }

  void SetProperty(TElement& element, const TFileClass& record, const TFileProperty& p, const TFileValue& value) {
    // A value that cannot be set is dropped silently, as AddClassProperty has already warned about
    // the class. An inline element dropped here is still in Container and is freed at the end of
    // the load.
    if (p.TrueIndex < 0 || !p.Live || !p.Live->HasGetter() || !p.Live->HasSetter()) return;
    const int live = static_cast<int>(p.Live->Kind);
    TPropValue out;
    if (p.Convert) {
      if (IsStringKind(live)) {
        if (IsOrdinalFileKind(p.FileKind)) out.Str = std::to_string(value.Ord);
        else if (IsCharKind(p.FileKind)) sys::Utf8Append(out.Str, static_cast<char32_t>(value.Ord));
        else if (p.FileKind == 4) out.Str = FloatToText(value.Float);
        else return;
      } else if (IsStringKind(p.FileKind)) {
        // Text to another kind never fails here: "12" gives 12 and "abc" gives 0 for an ordinal, a
        // character property takes the first character, and '-' if the text is empty.
        if (IsOrdinalFileKind(live)) {
          out.Ord = DecimalOrZero(value.Str);
        } else if (IsCharKind(live)) {
          const std::u32string c = sys::Utf8Decode(value.Str);
          out.Ord = c.empty() ? U'-' : c[0];
        } else if (live == 4) {
          out.Float = StrToFloatAnySep(value.Str);
        } else {
          return;
        }
      } else {
        return;
      }
    } else {
      const bool sameKind = live == p.FileKind || (live == 18 && IsStringKind(p.FileKind));
      if (!sameKind) return;
      out.Ord = value.Ord;
      out.Float = value.Float;
      out.Str = value.Str;
      out.Obj = value.Element;
    }
    // Checked before the write, so that a structure too deep to free is never made, and outside
    // the try block, so that the refusal stops the load instead of becoming a warning.
    if (live == 7 && value.Element) FState.Below(&element, value.Element);
    try {
      p.Live->Write(element, out);
      // Reached only if the setter did not throw; a refused value is not held by this property.
      if (live == 7 && value.Element) FState.Held.emplace_back(&element, p.Live);
    } catch (const std::exception&) {
      FState.Warn("Loader Property Set Error: " + record.Name + " " + p.Name);
    }
  }

  void LoadElements(TElement& element, int position, const TFileClass& record) {
    const std::int32_t flag = FReader.ReadInteger();
    // Only the low byte of the flag counts; when it is zero no list follows, so none may be read.
    if ((flag & 0xFF) == 0) return;
    // Elements that a property setter has added already (an ElseTool, a Criterion) are in the
    // element list too: they are not added a second time.
    std::unordered_multiset<const TElement*> present;
    if (auto* entity = dynamic_cast<TEntity*>(&element); entity && entity->Elements())
      present.insert(entity->Elements()->Items().begin(), entity->Elements()->Items().end());
    FReader.ReadListBegin();
    while (!FReader.EndOfList()) {
      const std::int32_t n = FReader.ReadInteger();
      if (n >= 0 && n < static_cast<int>(FState.Container.size())) {
        // Each match uses up one entry of the multiset, so an element present once but listed
        // twice goes to Link the second time. Linked has to be set here, as the setter that added
        // the element did not do it and FreeUnheld relies on it.
        if (auto it = present.find(FState.Container[n]); it != present.end()) {
          present.erase(it);
          FState.Linked[n] = true;
          continue;
        }
      }
      FState.Link(&element, position, n, record.Name);
    }
  }

  void ResolvePending() {
    for (const TPendingReference& ref : FPending) {
      TElement* target = ref.Position < static_cast<int>(FState.Container.size()) ? FState.Container[ref.Position]
                                                                                 : nullptr;
      // A final end element is not accepted as a target, since TakeRoot is going to take it out of
      // the load.
      if (!target || target->InheritsFrom(TYouShallNotPass::ClassInfo())) {
        FState.Warn("Loader Error: " + ref.Class->Name + " ClassProperty " + ref.Property->Name);
        continue;
      }
      TFileValue value;
      value.Element = target;
      SetProperty(*ref.Holder, *ref.Class, *ref.Property, value);
    }
    FPending.clear();
  }

  void UpdateGauge() {
    const std::size_t position = FReader.Position();
    // Reports at most once per 102400 bytes, measured from the last report: after one at 150000
    // the next comes at 252400 or later. Pending events run here in the middle of a load, when
    // elements may be half read.
    if (position < FLastReported + 102400) return;
    FLastReported = position;
    FTool.SetProgress(static_cast<int>(position));
    FTool.SetProgressText(std::to_string(position) + " bytů z celkových " + std::to_string(FReader.Size()));
    ProcessPendingEvents();
  }

  TRovezLoader& FTool;
  TRudReader FReader;
  TLoadState& FState;
  std::deque<TFileClass> FClasses;   // references to records stay valid while nested records are read
  std::vector<TPendingReference> FPending;
  TElement* FLastTopLevel = nullptr;
  std::vector<TElement*> FTopLevel;
  std::string FContext = "podpis souboru";
  std::size_t FLastReported = 0;
};

// Takes the root out of a finished load: the last record of the outermost list, or the one before a
// final end element. (An element written inline by the root's own properties comes after the root's
// record in the file's element order, but never in the outermost list.)
TElement* TakeRoot(TLoadState& state, const std::vector<TElement*>& topLevel, TEntity* containerEntity) {
  // For an outermost list A, B, end element, the end element is removed and B is the root. It is
  // removed only if it is also the last element in Container and not linked; otherwise it stays
  // and is itself the root.
  TElement* last = topLevel.empty() ? nullptr : topLevel.back();
  TElement* root = last;
  if (last && last == state.Container.back() && last->InheritsFrom(TYouShallNotPass::ClassInfo()) &&
      !state.Linked.back()) {
    state.Container.pop_back();
    state.Linked.pop_back();
    root = topLevel.size() >= 2 ? topLevel[topLevel.size() - 2] : nullptr;
    bool held = false;
    for (const auto& [holder, property] : state.Held) {
      try {
        // An end element that a property still refers to must not be deleted here, or its holder
        // would keep a dangling pointer.
        if (property->Read(*holder).Obj == last) held = true;
      } catch (const std::exception&) {
        held = true;   // cannot tell: leave it to its holder
      }
    }
    if (!held) delete last;
  }
  if (containerEntity) {
    // The container entity receives all remaining elements, also those already linked into others.
    // The tables are emptied afterwards, so neither FreeUnheld nor the destructor frees what now
    // belongs to it.
    for (TElement* e : state.Container) containerEntity->AddElement(e);
    state.Container.clear();
    state.Linked.clear();
    state.Held.clear();
    state.Height.clear();
  }
  return root;
}

}  // namespace

// --- TRovezLoader ----------------------------------------------------------------------------------------

const TMetaClass& TRovezLoader::ClassInfo() {
  // Built once, on the first call. The order of the properties agrees with NumberToPropertyName,
  // which gives "FileName" for 0. ContainerEntity has no getter and is not stored, so it can be
  // set but not read back through its property.
  static const TMetaClass meta =
      TClassBuilder<TRovezLoader>("TRovezLoader", "framework")
          .String("FileName", &TRovezLoader::GetFileName, &TRovezLoader::SetFileName)
          .Object<TEntity>("ContainerEntity", nullptr, &TRovezLoader::SetContainerEntity).Stored(false)
          .Build();
  return meta;
}

void TRovezLoader::LoadRud(std::string_view bytes, const std::string& fileName) {
  FWarnings.clear();
  // Declared before load, which keeps a reference to it, and outside the try block, so the handler
  // can still ask load for its context. The elements are freed only when the exception leaves this
  // method.
  TLoadState state(FWarnings);
  TRudLoad load(*this, bytes, state);
  StartProgress("Načítání modelu ze souboru " + fileName, 0, static_cast<int>(bytes.size()));
  TElement* root = nullptr;
  try {
    load.Run();
    root = TakeRoot(state, load.TopLevel(), FContainerEntity);
    state.FreeUnheld(root);
  } catch (const std::exception& ex) {
    EndProgress();
    throw EBadStream(fileName + ": " + load.Context() + ": " + ex.what());
  }
  EndProgress();
  // Output changes only here, after everything that can fail inside the file, so a failed load
  // leaves the former Output in place.
  SetOutput(root);
}

void TRovezLoader::LoadOld(std::string_view bytes, const std::string& fileName) {
  FWarnings.clear();
  TLoadState state(FWarnings);
  TRudReader reader(bytes);
  std::string context = "podpis souboru";
  TElement* last = nullptr;
  try {
    if (reader.ReadRaw(4) != kOldSignature) throw EBadStream("chybný podpis souboru");
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
      context = "záznam elementu č. " + std::to_string(state.Container.size());
      const std::string className = reader.ReadString();
      const TMetaClass* cls = GetRegisteredClass(className);
      if (!cls || !cls->CanCreate()) throw EBadStream("Neregistrovaný element: " + className);
      auto* element = dynamic_cast<TElement*>(cls->Create());
      if (!element) throw EBadStream("Neregistrovaný element: " + className);
      element->SetID(0);
      // Owns the element until it is in Container. On a failure it must let go: deleting the
      // element would also free its linked elements, which Container still lists and would free
      // again.
      std::unique_ptr<TElement> guard(element);
      try {
        element->SetID(reader.ReadInteger());
        if (dynamic_cast<TEntity*>(element)) {
          // The element itself is appended only after its record is complete, so its list can name
          // only elements read earlier; a later position is dropped by Link with a warning.
          reader.ReadListBegin();
          while (!reader.EndOfList()) state.Link(element, -1, reader.ReadInteger(), className);
        }
        if (IsNamedClass(*element)) element->SetName(reader.ReadString());
      } catch (const std::exception&) {
        guard.release();
        state.Append(element);   // its links are freed with it
        throw EBadStream("Chyba při čtení elementu: " + className);
      }
      guard.release();
      state.Append(element);
      last = element;
    }
    context = "konec souboru";
  } catch (const std::exception& ex) {
    throw EBadStream(fileName + ": " + context + ": " + ex.what());
  }
  std::vector<TElement*> topLevel;
  if (last) topLevel.push_back(last);
  TElement* root = TakeRoot(state, topLevel, nullptr);
  state.FreeUnheld(root);
  SetOutput(root);
}

// --- TStreamLoader ---------------------------------------------------------------------------------------

const TMetaClass& TStreamLoader::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TStreamLoader>("TStreamLoader", "framework").Build();
  return meta;
}

std::string ReadWholeFile(const std::string& fileName) {
  namespace fs = std::filesystem;
  fs::path path = sys::NativePath(fileName);
  std::error_code ec;
  // The name as given is tried first and a match that ignores case only when that is not a regular
  // file. An empty path means that nothing was found. The error_code forms keep the file system
  // calls from throwing their own exceptions.
  if (!fs::is_regular_file(path, ec)) path = sys::FindNoCase(path);
  if (path.empty() || !fs::is_regular_file(path, ec)) throw EBadStream("Soubor " + fileName + " neexistuje!");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EBadStream("Soubor " + fileName + " nelze otevřít");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The iterators stop in the same way at the end of the file and at a read error; only bad()
  // tells them apart.
  if (in.bad()) throw EBadStream("Soubor " + fileName + " nelze přečíst");
  return bytes;
}

void TStreamLoader::DoIt() {
  if (FFileName.empty()) throw EBadStreamName("Chybné jméno souboru : " + FFileName + " !");
  const std::string bytes = ReadWholeFile(FFileName);
  // Tested first so that a short or empty file gets a message of its own rather than being
  // reported as an unknown type. The signature is only looked at here; LoadOld and LoadRud read it
  // again from the start.
  if (bytes.size() < 4) throw EReadError(FFileName + ": soubor je kratší než podpis (" + std::to_string(bytes.size()) + " B)");
  const std::string_view signature = std::string_view(bytes).substr(0, 4);
  if (signature == kOldSignature) {
    LoadOld(bytes, FFileName);   // the older format
  } else if (signature == kRudSignature) {
    LoadRud(bytes, FFileName);
  } else {
    throw EBadStream(FFileName + " ... neznámý typ souboru");
  }
}

const TMetaClass& TLoad::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TLoad>("TLoad", "framework").Build();
  return meta;
}

void TLoad::DoIt() {
  // A failed load leaves by its exception, so the message box appears only for a load that
  // finished.
  TStreamLoader::DoIt();
  ShowModelFileWarnings(FFileName, FWarnings);
}

// --- TLoader -------------------------------------------------------------------------------------------

const TMetaClass& TLoader::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TLoader>("TLoader", "framework").Build();
  return meta;
}

void TLoader::DoIt() {
  const std::string name = GetName();
  if (name.empty()) throw EBadStreamName("Chybné jméno streamu : " + name + " !");
  const std::string bytes = ReadWholeFile(name);
  TStreamLoader reader;
  reader.SetFlag(st_NoProgress, true);
  // Always the older format: a file that starts with another signature fails here with EBadStream,
  // whatever TStreamLoader could make of it.
  reader.LoadOld(bytes, name);
  SetOutput(reader.GetOutput());
}

void ShowModelFileWarnings(const std::string& fileName, const std::vector<std::string>& warnings) {
  if (warnings.empty()) return;
  std::string text = "Soubor " + fileName + ":";
  for (const std::string& w : warnings) {
    text += "\n";
    // The writer's element-list warnings end in a carriage return of their own.
    text += (!w.empty() && w.back() == '\r') ? w.substr(0, w.size() - 1) : w;
  }
  ui::Ui().ShowMessage(text, ui::TMessageKind::Warning);
}

void RegisterLoaderClasses(TRovezClasses& reg) {
  reg.Add<TLoader>();
  reg.Add<TLoad>();
}

}  // namespace dozizi::framework
