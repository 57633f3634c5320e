// rudsaver.cpp — the model-file writer (see rudsaver.h).
#include "framework/rudsaver.h"

#include <cerrno>
#include <fstream>
#include <random>

#include "framework/rovezclasses.h"
#include "framework/rudloader.h"
#include "framework/rovezmessage.h"
#include "platform/sys/duvodsystemu.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace dozizi::framework {

namespace {

// Kind codes as a class record lists them: strings of kind 18 as 10, wide characters as 2.
int FileKind(TTypeKind kind) {
  switch (kind) {
    case TTypeKind::tkUString: return static_cast<int>(TTypeKind::tkLString);
    case TTypeKind::tkWChar: return static_cast<int>(TTypeKind::tkChar);
    default: return static_cast<int>(kind);
  }
}

}  // namespace

// Built on the first call and shared from then on. The static keeps one address for the whole run,
// so a class descriptor can be compared and looked up by pointer, as FClassNumber does.
const TMetaClass& TRovezSaver::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TRovezSaver>("TRovezSaver", "framework")
          .String("FileName", &TRovezSaver::GetFileName, &TRovezSaver::SetFileName)
          .Boolean("NoGandalf", &TRovezSaver::GetNoGandalf, &TRovezSaver::SetNoGandalf)
          .Build();
  return meta;
}

const TMetaClass& TStreamSaver::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TStreamSaver>("TStreamSaver", "framework").Build();
  return meta;
}

const TMetaClass& TSave::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TSave>("TSave", "framework").Build();
  return meta;
}

// A save that throws leaves through the first call, so the warnings are shown after the target
// file has been replaced and not after a failure.
void TSave::DoIt() {
  TStreamSaver::DoIt();
  ShowModelFileWarnings(GetFileName(), Warnings());
}

// --- the walk --------------------------------------------------------------------------------------------

void TRovezSaver::CollectTree(TElement* root) {
  // The walk keeps its own stack of pending elements, so deep nesting costs heap and not call
  // depth. The insert doubles as the visited test: an element shared by two lists, or a cycle, is
  // expanded once. The order does not matter, as FInTree is used for membership.
  FInTree.clear();
  std::vector<TElement*> pending{root};
  while (!pending.empty()) {
    TElement* e = pending.back();
    pending.pop_back();
    if (!e || !FInTree.insert(e).second) continue;
    if (auto* entity = dynamic_cast<TEntity*>(e); entity && entity->Elements())
      for (TElement* child : entity->Elements()->Items()) pending.push_back(child);
  }
}

// Plain elements have nothing to enter. An entity with an index is finished, and one in FOnStack
// is still open further up; refusing both is what ends the walk on cycles.
bool TRovezSaver::GoInside(TElement* e) {
  return dynamic_cast<TEntity*>(e) && !FSaveIndex.count(e) && !FOnStack.count(e);
}

void TRovezSaver::WalkChildren(TElement* e) {
  // The mark has to be gone before Process runs for this entity, because Process skips whatever is
  // in FOnStack and the record would be lost.
  FOnStack.insert(e);
  TRecursor::WalkChildren(e);
  FOnStack.erase(e);
}

// Children go first so that SaveElements finds their indexes in FSaveIndex. With parents first,
// the child lists would be forward references and would force a second pass.
bool TRovezSaver::VisitAfter(TElement* e) { return true; }

void TRovezSaver::Process(TElement* e) {
  // Written already, or met again inside its own subtree (a cycle): its record comes when its walk ends.
  if (!e || FSaveIndex.count(e) || FOnStack.count(e)) return;
  // The index is taken and stored before the properties are written. A property that refers back
  // to e then finds it in FSaveIndex, and elements written inline by SaveProperties get higher
  // numbers than e.
  const int index = FRunningIndex++;
  FSaveIndex.emplace(e, index);
  FWrittenLog.push_back(e);
  if (FRunningIndex % 500 == 0) {
    SetProgress(FRunningIndex);
    SetProgressText("Uloženo " + std::to_string(FRunningIndex) + " elementů");
    ProcessPendingEvents();
  }
  // CheckClass may append a whole class record, so it must run before the first byte of the
  // element record; otherwise the class record would land inside it.
  const int classNumber = CheckClass(*e);
  FWriter.WriteInteger(classNumber);
  FWriter.WriteInteger(index);
  SaveProperties(*e);
  SaveElements(*e);
}

// Returns the class's number in this file, writing the class record at first use. Numbers are the
// map size before insertion, so they run 0, 1, 2 in order of first appearance. An unknown class is
// registered on the spot and the save goes on.
int TRovezSaver::CheckClass(TElement& e) {
  const TMetaClass& cls = e.GetClass();
  if (auto it = FClassNumber.find(&cls); it != FClassNumber.end()) return it->second;
  if (!GetRegisteredClass(cls.ClassName())) {
    Warn(cls.ClassName() + " - Unknown class !");
    RegisterElementClass(cls);
  }
  const int number = static_cast<int>(FClassNumber.size());
  FClassNumber.emplace(&cls, number);
  SaveClass(cls, number, e);
  return number;
}

void TRovezSaver::SaveClass(const TMetaClass& cls, int number, TElement& e) {
  // Class numbers start at 0, so −1 in that position marks a class record.
  FWriter.WriteInteger(-1);
  FWriter.WriteString(cls.ClassName());
  FWriter.WriteInteger(number);
  FWriter.WriteListBegin();
  // Properties that will not be stored are listed too, because SaveProperties identifies a
  // property by its position in this list. Leaving one out would shift the indexes after it.
  for (const TPropInfo* p : cls.Properties()) {
    FWriter.WriteString(p->Name);
    FWriter.WriteInteger(FileKind(p->Kind));
    // The name and kind are already out; this skips just the warnings. They are judged on the
    // first element of the class, since the record is written once.
    if (!p->IsStoredOn(e)) continue;
    if (!p->HasGetter() || !p->HasSetter())
      Warn(cls.ClassName() + " property \"" + p->Name + "\" is Read or Write Only!");
    if (p->Kind == TTypeKind::tkClass && p->PropClass && !p->PropClass->InheritsFrom(TElement::ClassInfo()))
      Warn(cls.ClassName() + " property \"" + p->Name + "\" is not Element!");
  }
  FWriter.WriteListEnd();
}

// Writes (index, value) pairs and leaves out zero numbers, empty strings and null references. An
// index absent from the record therefore stands for such an empty value, or for a property that is
// not stored or lacks a getter or setter.
void TRovezSaver::SaveProperties(TElement& e) {
  FWriter.WriteListBegin();
  const auto& props = e.GetClass().Properties();
  for (int i = 0; i < static_cast<int>(props.size()); ++i) {
    const TPropInfo& p = *props[i];
    if (!p.IsStoredOn(e) || !p.HasGetter() || !p.HasSetter()) continue;
    switch (p.Kind) {
      case TTypeKind::tkInteger:
      case TTypeKind::tkEnumeration:
      case TTypeKind::tkSet: {
        const std::int64_t v = p.Read(e).Ord;
        if (v == 0) break;
        FWriter.WriteInteger(i);
        // Ord is wider than the file's integer, so the low 32 bits are kept: 4294967295 goes out
        // as −1.
        FWriter.WriteInteger(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
        break;
      }
      // Both character kinds are written as a string holding one character, and unlike the numbers
      // a zero code is not left out.
      case TTypeKind::tkChar:
      case TTypeKind::tkWChar: {
        std::string text;
        sys::Utf8Append(text, static_cast<char32_t>(p.Read(e).Ord));
        FWriter.WriteInteger(i);
        FWriter.WriteString(text);
        break;
      }
      case TTypeKind::tkFloat: {
        const double v = p.Read(e).Float;
        if (v == 0.0) break;
        FWriter.WriteInteger(i);
        FWriter.WriteFloat(v);
        break;
      }
      case TTypeKind::tkString:
      case TTypeKind::tkLString:
      case TTypeKind::tkUString: {
        const std::string v = p.Read(e).Str;
        if (v.empty()) break;
        FWriter.WriteInteger(i);
        FWriter.WriteString(v);
        break;
      }
      case TTypeKind::tkClass: {
        TPersistent* object = nullptr;
        try {
          // The getter runs before anything is written for this property, so when it throws the
          // handler can still write a complete pair.
          object = p.Read(e).Obj;
        } catch (const std::exception&) {
          FWriter.WriteInteger(i);   // a getter that fails is written as "no element"
          FWriter.WriteInteger(-1);
          break;
        }
        auto* referenced = dynamic_cast<TElement*>(object);
        // Null, or an object that is not an element, must be dropped before the index is written,
        // or the index would stand without a value.
        if (!referenced) break;
        FWriter.WriteInteger(i);
        SaveElement(referenced);
        break;
      }
      default:
        break;
    }
  }
  FWriter.WriteListEnd();
}

// Writes a reference in one of three forms: a save index of 0 or more, −1 for no element, or −2
// followed by a list of records. The order of the tests matters: a finished element is found
// first, and what is left after the tree test goes inline.
void TRovezSaver::SaveElement(TElement* referenced) {
  if (auto it = FSaveIndex.find(referenced); it != FSaveIndex.end()) {
    FWriter.WriteInteger(it->second);
    return;
  }
  if (FInTree.count(referenced) || FOnStack.count(referenced)) {
    // Written later in this file (design note 2); an element whose subtree is being written inline
    // refers back to itself as "no element".
    FForwardReference = true;
    auto future = FFutureIndex.find(referenced);
    // In the first pass FFutureIndex is empty, so −1 is a placeholder here. It may take fewer
    // bytes than the final index, which does no harm because the second pass rewrites the whole
    // buffer.
    FWriter.WriteInteger(future != FFutureIndex.end() && FInTree.count(referenced) ? future->second : -1);
    return;
  }
  // Not part of the saved tree: its records go inline, and are written again at its next reference.
  FWriter.WriteInteger(-2);
  FWriter.WriteListBegin();
  const std::size_t logStart = FWrittenLog.size();
  // The same order as in the tree: what lies below the element first, its own record last. Class
  // records first needed here also fall inside this list, and their numbers stay valid afterwards.
  if (GoInside(referenced)) WalkChildren(referenced);
  Process(referenced);
  FWriter.WriteListEnd();
  // Forgets the inline elements so that the next reference writes them again; tree elements met on
  // the way keep their index. FRunningIndex is not turned back. If element 4 refers to an outside
  // entity with one child, the child gets 5, the entity 6, and the next record 7.
  for (std::size_t i = logStart; i < FWrittenLog.size(); ++i)
    if (!FInTree.count(FWrittenLog[i])) FSaveIndex.erase(FWrittenLog[i]);
  FWrittenLog.resize(logStart);
}

void TRovezSaver::SaveElements(TElement& e) {
  auto* entity = dynamic_cast<TEntity*>(&e);
  if (!entity || !entity->Elements() || entity->Elements()->Empty()) {
    FWriter.WriteInteger(0);
    return;
  }
  FWriter.WriteInteger(1);
  FWriter.WriteListBegin();
  for (TElement* child : entity->Elements()->Items()) {
    // Null entries are dropped, so the written list can be shorter than the element list.
    if (!child) continue;
    int index = -1;
    if (auto it = FSaveIndex.find(child); it != FSaveIndex.end()) {
      index = it->second;
    } else {
      // Reached when a child has no record yet, for instance when a cycle leads back to an entity
      // still being walked. The first pass writes −1, the second the index from FFutureIndex.
      FForwardReference = true;
      if (auto future = FFutureIndex.find(child); future != FFutureIndex.end()) index = future->second;
      Warn(child->GetName() + ": " + std::to_string(index) + "\r");
    }
    FWriter.WriteInteger(index);
  }
  FWriter.WriteListEnd();
}

// --- a whole file ----------------------------------------------------------------------------------------

void TRovezSaver::RunPass() {
  // Everything that belongs to one pass is reset here. FWarnings and FFutureIndex are left alone,
  // because WriteToBuffer carries them from one pass to the next.
  FBuffer.clear();
  FRunningIndex = 0;
  FSaveIndex.clear();
  FOnStack.clear();
  FClassNumber.clear();
  FWrittenLog.clear();
  FForwardReference = false;
  // SaveElement needs the complete set to tell a later tree element from an outside one, so it
  // must be filled before the first record.
  CollectTree(GetInput());

  FWriter.WriteRaw(kRudSignature);
  FWriter.WriteString("DOZIZI99");
  FWriter.WriteString("2000.01 ");
  FWriter.WriteString(FComment.empty() ? std::string("No comment") : FComment);
  FWriter.WriteListBegin();
  // The qualified call matters: TStreamSaver overrides DoIt and gets here through WriteToBuffer,
  // so a virtual call would recurse.
  TRecursor::DoIt();
  if (!FNoGandalf) {
    TYouShallNotPass end;
    Process(&end);
    // The end element is a local object. Its address must leave the map before it is destroyed,
    // since WriteToBuffer later calls SetID through the pointers in FSaveIndex.
    FSaveIndex.erase(&end);
  }
  FWriter.WriteListEnd();
}

std::string TRovezSaver::WriteToBuffer() {
  FWarnings.clear();
  FBuffer.clear();
  if (!GetInput()) return {};
  StartGauge();
  FFutureIndex.clear();
  RunPass();
  if (FForwardReference) {
    // Second pass (design note 2): same walk, same indexes, forward references now known.
    FFutureIndex = FSaveIndex;
    // The second pass would repeat the warnings, so the first pass's list is put back.
    // FFutureIndex changes the numbers written and not the elements visited, so both passes assign
    // equal indexes as long as the model does not change in between.
    const std::vector<std::string> warnings = FWarnings;
    RunPass();
    FWarnings = warnings;
  }
  // Done after the last pass, so an exception while writing records leaves the IDs untouched. The
  // map holds const pointers, hence the cast.
  for (const auto& [e, index] : FSaveIndex) const_cast<TElement*>(e)->SetID(index);
  EndGauge();
  FFutureIndex.clear();
  FInTree.clear();
  return std::move(FBuffer);
}

void TRovezSaver::StartGauge() {
  // A lone element counts as 500, which is not above the limit, so the gauge opens from 501
  // elements on.
  int total = 500;
  if (auto* entity = dynamic_cast<TEntity*>(GetInput())) total = entity->GetWholeCount();
  if (total > 500)
    StartProgress("Ukládání modelu do souboru " + GetFileName() + " -celkem " + std::to_string(total) + " Elementů",
                  0, total);
}

void TRovezSaver::EndGauge() { EndProgress(); }

void TStreamSaver::DoIt() {
  if (GetFileName().empty()) throw EBadStreamName("Chybné jméno souboru : " + GetFileName() + " !");
  if (!GetInput())
    throw EBadStream("Soubor " + GetFileName() + " nebyl uložen: chybí model k uložení (soubor zůstává beze změny)");
  const std::string bytes = WriteToBuffer();
  WriteFileReplacing(GetFileName(), bytes);
}

void WriteFileReplacing(const std::string& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  fs::path target = sys::NativePath(path);
  std::error_code ec;
  // An exact match wins; the search ignoring case is tried when there is none.
  if (!fs::exists(target, ec)) {
    // An existing file of the same name in other letter case is the one to replace.
    if (fs::path found = sys::FindNoCase(target); !found.empty() && fs::exists(found, ec)) target = found;
  }
  std::random_device random;
  // The temporary file shares the target's directory, so the rename stays on one file system.
  // MODEL.RUD gives a name such as .MODEL.RUD.tmp4711.
  const fs::path temporary =
      target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(random() % 1000000));
  {
    // Cleared so that an older error is not reported as the reason. Streams need not set errno, so
    // EIO stands in when it is still 0.
    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out)
      throw EStreamWriteError("Soubor " + path + " nelze vytvořit",
                              std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk may show up just here; the state is
    // tested afterwards for that reason.
    out.close();
    if (!out) {
      // The code is saved before remove, which could change errno.
      const std::error_code code(errno != 0 ? errno : EIO, std::generic_category());
      fs::remove(temporary, ec);
      throw EStreamWriteError("Soubor " + path + " nelze zapsat", code);
    }
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    // The remove below reuses ec, so the reason for the failed rename is copied first.
    const std::error_code code = ec;
    fs::remove(temporary, ec);
    throw EStreamWriteError("Soubor " + path + " nelze nahradit: " + sys::DuvodSystemu(code), code);
  }
}

// --- the older writer ----------------------------------------------------------------------------------

const TMetaClass& TSaver::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TSaver>("TSaver", "framework").Build();
  return meta;
}

bool TSaver::GoInside(TElement* e) {
  return dynamic_cast<TEntity*>(e) && !FSaveIndex.count(e) && !FOnStack.count(e);
}

void TSaver::WalkChildren(TElement* e) {
  FOnStack.insert(e);
  TRecursor::WalkChildren(e);
  FOnStack.erase(e);
}

// This format has a single pass, so a child without a record yet stays −1 in its parent's list.
void TSaver::Process(TElement* e) {
  if (!e || FSaveIndex.count(e) || FOnStack.count(e)) return;
  const int index = FRunningIndex++;
  FSaveIndex.emplace(e, index);
  FWriter.WriteString(e->ClassName());
  FWriter.WriteInteger(index);
  if (auto* entity = dynamic_cast<TEntity*>(e)) {
    FWriter.WriteListBegin();
    if (entity->Elements())
      for (TElement* child : entity->Elements()->Items()) {
        // A null child is not in the map and is written as −1, which keeps the positions of the
        // list, unlike in TRovezSaver.
        auto it = FSaveIndex.find(child);
        FWriter.WriteInteger(it != FSaveIndex.end() ? it->second : -1);
      }
    FWriter.WriteListEnd();
  }
  // For a named class the string is present even when the name is not stored; it is then empty, so
  // the record keeps its shape.
  if (IsNamedClass(*e)) FWriter.WriteString(e->StoreName() ? e->GetName() : std::string());
}

void TSaver::DoIt() {
  const std::string fileName = GetName();
  FBuffer.clear();
  FRunningIndex = 0;
  FSaveIndex.clear();
  FOnStack.clear();
  FWriter.WriteRaw(kOldSignature);
  FWriter.WriteListBegin();
  TRecursor::DoIt();
  FWriter.WriteListEnd();
  WriteFileReplacing(fileName, FBuffer);
  // WriteFileReplacing throws on failure, so IDs change after a successful write.
  for (const auto& [e, index] : FSaveIndex) const_cast<TElement*>(e)->SetID(index);
}

void RegisterSaverClasses(TRovezClasses& reg) {
  reg.Add<TSaver>();
  reg.Add<TSave>();
}

}  // namespace dozizi::framework
