// groupper.cpp — the grouping tool (see groupper.h).
#include "framework/groupper.h"

#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {

namespace {
TGroupper::TRectangleUpdate& RectangleUpdate() {
  // One callback shared by all groupers, constructed on first call and therefore usable during
  // static initialisation of other units.
  static TGroupper::TRectangleUpdate update;
  return update;
}

// A new element of the registered class named `className`, or of `fallback`; always an entity.
TEntity* NewGroup(const TMetaClass* cls) {
  // A null class, one that cannot be created, or one whose object is not an entity ends in a plain
  // TOwnerEntity, so callers need no null check.
  TPersistent* object = (cls && cls->CanCreate()) ? cls->Create() : nullptr;
  if (auto* entity = dynamic_cast<TEntity*>(object)) return entity;
  delete object;
  return new TOwnerEntity();
}
}  // namespace

const TMetaClass& TPropsAndClass::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TPropsAndClass>("TPropsAndClass", "framework")
          .String("OwnerClassName", &TPropsAndClass::GetOwnerClassName, &TPropsAndClass::SetOwnerClassName)
          .String("SocketName", &TPropsAndClass::GetSocketName, &TPropsAndClass::SetSocketName)
          .String("SocketClassName", &TPropsAndClass::GetSocketClassName, &TPropsAndClass::SetSocketClassName)
          .Build();
  return meta;
}

const TMetaClass& TGroupper::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TGroupper>("TGroupper", "framework")
          .Object<TEntity>("Criterion", &TGroupper::GetCriterion, &TGroupper::SetCriterion)
          .String("OwnerClass", &TGroupper::GetOwnerClass, &TGroupper::SetOwnerClass)
          .String("NextAssigment", nullptr, &TGroupper::SetNextAssigment).Stored(false)
          .Boolean("DoItEmpty", &TGroupper::GetDoItEmpty, &TGroupper::SetDoItEmpty)
          .Build();
  return meta;
}

TGroupper::TGroupper() = default;
TGroupper::~TGroupper() = default;

void TGroupper::SetRectangleUpdate(TRectangleUpdate update) { RectangleUpdate() = std::move(update); }

void TGroupper::SetCriterion(TEntity* criterion) { ExchangeField(FCriterion, criterion, THold::Add); }

std::string TGroupper::GetOwnerClass() const { return FOwnerClass ? FOwnerClass->ClassName() : std::string(); }

// An unregistered name leaves the class null, and the next DoIt that has an input and a criterion
// replaces it with TNameEntity.
void TGroupper::SetOwnerClass(const std::string& className) { FOwnerClass = GetRegisteredClass(className); }

TStringListElement* TGroupper::Assignments() {
  if (!FAssignments) FAssignments = std::make_unique<TStringListElement>();
  return FAssignments.get();
}

void TGroupper::SetNextAssigment(const std::string& line) { Assignments()->AddString(line); }

// Handles one criterion level and returns the element the next level, or the input itself, goes
// under. Null means the parent cannot hold groups, which ends the walk in DoIt.
TElement* TGroupper::Group(TElement* parent, TPropertyList& level) {
  auto* parentEntity = dynamic_cast<TEntity*>(parent);
  if (!parentEntity) return nullptr;
  // The level must point at the current input before the key is built, otherwise the key would
  // come from the previous element.
  level.SetElement(GetInput());
  std::string key = level.GetCatenation();
  // Inputs without a value for this level share one group named "___".
  if (key.empty()) key = "___";

  auto* withClasses = dynamic_cast<TPropsAndClass*>(&level);
  const TMetaClass* socketClass = nullptr;
  if (withClasses && !withClasses->GetSocketClassName().empty())
    socketClass = GetRegisteredClass(withClasses->GetSocketClassName());

  if (TElement* found = parentEntity->FindElementName(key)) {
    if (!socketClass) return found;
    if (auto* group = dynamic_cast<TEntity*>(found))
      if (TElement* socket = group->FindElementName(withClasses->GetSocketName())) return socket;
  }

  // The level's own class wins over the groupper's, and TNameEntity is the last resort. An
  // unregistered name in the level keeps the groupper's class.
  const TMetaClass* groupClass = FOwnerClass ? FOwnerClass : &TNameEntity::ClassInfo();
  if (withClasses && !withClasses->GetOwnerClassName().empty())
    if (const TMetaClass* own = GetRegisteredClass(withClasses->GetOwnerClassName())) groupClass = own;
  TEntity* group = NewGroup(groupClass);
  // This name is what FindElementName matches when a later input yields the same key, so that
  // input joins this group.
  group->SetName(key);
  parentEntity->AddElement(group);
  if (!socketClass) return group;

  TEntity* socket = NewGroup(socketClass);
  socket->SetName(withClasses->GetSocketName());
  group->AddElement(socket);
  return socket;
}

void TGroupper::DoIt() {
  ProcessPendingEvents();
  TElement* input = GetInput();
  if (!input || !FCriterion) return;
  // The default is stored, so OwnerClass reports TNameEntity from here on.
  if (!FOwnerClass) FOwnerClass = &TNameEntity::ClassInfo();
  // Created once and kept, so successive calls build up the same tree.
  if (!GetOutput()) SetOutput(new TOwnerEntity());

  TElement* target = nullptr;
  // A property list is an entity too, so it has to be tested first; otherwise its own elements
  // would be taken for levels.
  if (auto* single = dynamic_cast<TPropertyList*>(FCriterion)) {
    target = Group(GetOutput(), *single);
  } else {
    target = GetOutput();
    const int n = FCriterion->GetCount();
    // Each level's result is the parent of the next: keys "A" and "B" file the input under
    // Output/A/B. Elements that are no property list are skipped, and without any level the target
    // stays Output itself.
    for (int i = 0; i < n && target; ++i)
      if (auto* level = dynamic_cast<TPropertyList*>(FCriterion->Get(i))) target = Group(target, *level);
  }
  if (!target) return;

  if (FAssignments) {
    const int n = FAssignments->GetCount();
    for (int i = 0; i < n; ++i) {
      const std::string line = FAssignments->GetString(i);
      // Splits at the first "=": "Total=Price" copies the input's Price to the target's Total.
      // Lines without "=" are ignored.
      const std::size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      try {
        target->SetPropertyStringByName(line.substr(0, eq), input->GetPropertyStringByName(line.substr(eq + 1)));
      } catch (const std::exception&) {
        // one assignment that fails does not stop the others
      }
    }
  }
  // In this mode the groups are made and the assignments applied, but the input is not filed.
  if (FDoItEmpty) return;
  auto* group = dynamic_cast<TEntity*>(target);
  if (!group) return;
  group->AddElement(input);
  // Runs after the input has joined the group, and only when a callback is installed, since
  // calling an empty std::function throws.
  if (RectangleUpdate()) RectangleUpdate()(*group, *input);
}

void RegisterGroupperClasses(TRovezClasses& reg) {
  reg.Add<TGroupper>();
  reg.Add<TPropsAndClass>();
}

}  // namespace dozizi::framework
