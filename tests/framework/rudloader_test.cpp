// rudloader_test.cpp — model files read back: the known examples, round trips, changed classes, damage.
#include "framework/rudloader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>

#include "classes_fixture.h"
#include "framework/commandline.h"
#include "framework/rudsaver.h"
#include "framework/specialentities.h"
#include "framework/tool.h"
#include "framework/typeelement.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::framework::rudloader_test {
namespace {

// An element with one property of each kind the model file carries.
class TSample : public TOwnerEntity {
  DOZIZI_CLASS(TSample, TOwnerEntity)

 public:
  int FPocet = 0;
  bool FHotovo = false;
  double FPlocha = 0.0;
  std::string FPopis;
  char16_t FZnak = u'a';
  int FDruh = 0;
  std::uint32_t FPriznaky = 0;
  TElement* FOdkaz = nullptr;              // a plain reference, not owned
  std::unique_ptr<TElement> FObalka;       // owned, never in the element list (written inline)

  void SetObalka(TElement* e) {
    // Resetting a unique_ptr to the pointer it already holds would delete the element and keep a
    // dangling pointer, so setting the same element again does nothing. A different one frees the
    // old, and null just frees.
    if (e != FObalka.get()) FObalka.reset(e);
  }
  TElement* GetObalka() const { return FObalka.get(); }
  void SetOdkaz(TElement* e) { FOdkaz = e; }
  TElement* GetOdkaz() const { return FOdkaz; }
};

const TMetaClass& TSample::ClassInfo() {
  // Odkaz and Obalka are published in the same way although only Obalka owns its element. The
  // descriptor does not show the difference; it lies in the setters, through which the loader
  // hands over an element.
  static const TMetaClass meta =
      TClassBuilder<TSample>("TSample", "tests")
          .Integer("Pocet", &TSample::FPocet, &TSample::FPocet)
          .Boolean("Hotovo", &TSample::FHotovo, &TSample::FHotovo)
          .Float("Plocha", &TSample::FPlocha, &TSample::FPlocha)
          .String("Popis", &TSample::FPopis, &TSample::FPopis)
          .WideChar("Znak", &TSample::FZnak, &TSample::FZnak)
          .Enum("Druh", "TDruh", {"dPrvni", "dDruhy", "dTreti"}, &TSample::FDruh, &TSample::FDruh)
          .Set("Priznaky", "TPriznaky", &TSample::FPriznaky, &TSample::FPriznaky)
          .Object<TElement>("Odkaz", &TSample::GetOdkaz, &TSample::SetOdkaz)
          .Object<TElement>("Obalka", &TSample::GetObalka, &TSample::SetObalka)
          .Build();
  return meta;
}

// The same class name in a later version: Pocet gone, Popis now an integer, Plocha now a string.
class TSampleV2 : public TOwnerEntity {
  DOZIZI_CLASS(TSampleV2, TOwnerEntity)

 public:
  // Starts at -1 so that a text converted to 0 can be told from a property that was never written.
  int FPopis = -1;
  std::string FPlocha;
};

const TMetaClass& TSampleV2::ClassInfo() {
  // Registered as TSample, the name the saved files carry, so a file written with the old class
  // resolves to this one. PLOCHA differs in case from the saved name and must still match it.
  static const TMetaClass meta = TClassBuilder<TSampleV2>("TSample", "tests")
                                     .Integer("Popis", &TSampleV2::FPopis, &TSampleV2::FPopis)
                                     .String("PLOCHA", &TSampleV2::FPlocha, &TSampleV2::FPlocha)
                                     .Build();
  return meta;
}

// Values and an owned inline element only: whatever a damaged file makes of it can be freed.
class TKeeper : public TOwnerEntity {
  DOZIZI_CLASS(TKeeper, TOwnerEntity)

 public:
  std::string FPopis;
  double FPlocha = 0.0;
  std::unique_ptr<TElement> FObalka;
  void SetObalka(TElement* e) {
    if (e != FObalka.get()) FObalka.reset(e);
  }
  TElement* GetObalka() const { return FObalka.get(); }
};

const TMetaClass& TKeeper::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TKeeper>("TKeeper", "tests")
                                     .String("Popis", &TKeeper::FPopis, &TKeeper::FPopis)
                                     .Float("Plocha", &TKeeper::FPlocha, &TKeeper::FPlocha)
                                     .Object<TElement>("Obalka", &TKeeper::GetObalka, &TKeeper::SetObalka)
                                     .Build();
  return meta;
}

// Counts the elements of this class alive, so that tests see what a load leaves behind.
class TTally : public TOwnerEntity {
  DOZIZI_CLASS(TTally, TOwnerEntity)

 public:
  // Counts every TTally, on the stack or the heap. The tests that compare the counter reset it
  // first.
  TTally() { ++Alive; }
  ~TTally() override { --Alive; }
  static inline int Alive = 0;
};

const TMetaClass& TTally::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TTally>("TTally", "tests").Build();
  return meta;
}

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // loader opens it.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class Loader : public test::TRegisteredClasses {
 protected:
  void SetUp() override {
    TRegisteredClasses::SetUp();
    // TSampleV2 and TUnlisted are left out on purpose: the first shares the name TSample, and the
    // second has to be unknown when it is saved.
    RegisterElementClass(TSample::ClassInfo());
    RegisterElementClass(TKeeper::ClassInfo());
    RegisterElementClass(TTally::ClassInfo());
  }

  std::string Save(TElement* root, bool noGandalf = false) {
    TSave saver;
    saver.SetInput(root);
    saver.SetNoGandalf(noGandalf);
    return saver.WriteToBuffer();
  }

  // Loads `bytes` from a file named `name`; the caller owns the result.
  std::unique_ptr<TElement> Load(const std::string& bytes, const std::string& name = "model.rud") {
    WriteFile(folder / name, bytes);
    TLoad loader;
    loader.SetFileName((folder / name).string());
    loader.DoIt();
    // Copied before the loader goes out of scope. If DoIt throws, this line is not reached and the
    // field keeps the warnings of the previous load.
    warnings = loader.Warnings();
    // The loader does not free its output when it is destroyed, so the unique_ptr becomes the only
    // owner.
    return std::unique_ptr<TElement>(loader.GetOutput());
  }

  dozizi::test::TTestFolder folder;
  std::vector<std::string> warnings;
};

std::unique_ptr<TOwnerEntity> EntityM() {
  auto m = std::make_unique<TOwnerEntity>();
  m->SetName("M");
  return m;
}

TEST_F(Loader, ReadsTheExampleBackToOneOwnerEntityM) {
  // The same tree in both forms the writer offers, 253 bytes without the extra part and 349 with
  // it. Both must read back alike.
  for (bool noGandalf : {false, true}) {
    auto m = EntityM();
    const std::string bytes = Save(m.get(), noGandalf);
    ASSERT_EQ(bytes.size(), noGandalf ? 253u : 349u);
    auto read = Load(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(&read->GetClass(), &TOwnerEntity::ClassInfo());
    EXPECT_EQ(read->GetName(), "M");
    EXPECT_EQ(static_cast<TOwnerEntity*>(read.get())->GetCount(), 0);
    // Elements are numbered inside the file, but that number must not stay behind as the element's
    // ID.
    EXPECT_EQ(read->GetID(), -1);
    EXPECT_TRUE(warnings.empty());
  }
}

TEST_F(Loader, AWrongSignatureNamesTheFile) {
  // The temporary entity lives until the end of the full expression, so its pointer is valid for
  // the whole save.
  std::string bytes = Save(EntityM().get());
  // Changes the last of the four signature bytes. "RUDx" is neither the current "RUD0" nor the
  // older "TPF0", so no reader accepts it.
  bytes[3] = 'x';
  try {
    Load(bytes, "HsZUD.RUD");
    FAIL() << "no exception";
  } catch (const EBadStream& e) {
    EXPECT_EQ(std::string(e.what()), (folder / "HsZUD.RUD").string() + " ... neznámý typ souboru");
  }
}

TEST_F(Loader, MissingNamesAndFilesAreRefusedByName) {
  TLoad loader;
  try {
    // No file name was set, so the message shows an empty name between the colon and the
    // exclamation mark.
    loader.DoIt();
    FAIL() << "no exception";
  } catch (const EBadStreamName& e) {
    EXPECT_STREQ(e.what(), "Chybné jméno souboru :  !");
  }
  // The same loader is used again, so a refused call must leave it usable.
  loader.SetFileName((folder / "none.rud").string());
  try {
    loader.DoIt();
    FAIL() << "no exception";
  } catch (const EBadStream& e) {
    EXPECT_EQ(std::string(e.what()), "Soubor " + (folder / "none.rud").string() + " neexistuje!");
  }
}

TEST_F(Loader, AOneByteFileFailsAsARead) { EXPECT_THROW(Load(std::string(1, '\0')), EReadError); }

TEST_F(Loader, AnUnknownClassComesBackAsAnOwnerEntityWithItsName) {
  auto root = EntityM();
  auto* child = new TSample();
  child->SetName("Dítě");
  child->FPocet = 7;
  root->AddElement(child);
  const std::string bytes = Save(root.get());
  // The file was saved while TSample was registered. Rebuilding the registry with the framework
  // classes alone makes that name unknown for the load.
  FreeRegisteredClasses();
  RegisterFrameworkClasses(EnsureRegisteredClasses());   // TSample is no longer known
  auto read = Load(bytes);
  auto* readRoot = dynamic_cast<TOwnerEntity*>(read.get());
  ASSERT_NE(readRoot, nullptr);
  ASSERT_EQ(readRoot->GetCount(), 1);
  TElement* readChild = readRoot->Get(0);
  // The substitute class has a Name of its own, so the name survives. It has no Pocet, so that
  // value is dropped with a warning.
  EXPECT_EQ(&readChild->GetClass(), &TOwnerEntity::ClassInfo());
  EXPECT_EQ(readChild->GetName(), "Dítě");
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "TSample - Unknown class !"), 1);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "TSample ? lost property: Pocet"), warnings.end());
}

TEST_F(Loader, ValuesSurviveARoundTrip) {
  auto root = std::make_unique<TSample>();
  root->SetName("Kořen");
  auto* a = new TSample();
  a->SetName("čř");   // written as UTF-16
  // Lies below -32768, so it does not fit a 16-bit integer.
  a->FPocet = -40000;
  a->FHotovo = true;
  // Not exact in binary. The equality check below passes only if every bit of the double survives.
  a->FPlocha = 0.1;
  a->FPopis = "Plocha č. 5 — žluťoučký kůň";
  a->FZnak = u'ř';
  a->FDruh = 2;
  // Bit 31 is set as well as bits 0 and 2, which would reveal a sign error on the way.
  a->FPriznaky = 0x80000005u;
  auto* b = new TSample();
  // 300 characters need more than a one-byte length, so this name takes the long string form.
  b->SetName(std::string(300, 'x'));
  b->FPlocha = -1e300;
  b->FPopis = "čř";
  // The field starts as 'a', so a zero that was skipped when writing would read back as 'a'.
  b->FZnak = u'\0';
  root->AddElement(a);
  root->AddElement(b);

  auto read = Load(Save(root.get()));
  auto* r = dynamic_cast<TSample*>(read.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetName(), "Kořen");
  ASSERT_EQ(r->GetCount(), 2);
  auto* ra = dynamic_cast<TSample*>(r->Get(0));
  auto* rb = dynamic_cast<TSample*>(r->Get(1));
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(ra->GetName(), "čř");
  EXPECT_EQ(ra->FPocet, -40000);
  EXPECT_TRUE(ra->FHotovo);
  EXPECT_EQ(ra->FPlocha, 0.1);
  EXPECT_EQ(ra->FPopis, "Plocha č. 5 — žluťoučký kůň");
  EXPECT_EQ(ra->FZnak, u'ř');
  EXPECT_EQ(ra->FDruh, 2);
  EXPECT_EQ(ra->FPriznaky, 0x80000005u);
  EXPECT_EQ(rb->GetName(), std::string(300, 'x'));
  EXPECT_EQ(rb->FPlocha, -1e300);
  EXPECT_EQ(rb->FPopis, "čř");
  EXPECT_EQ(rb->FZnak, u'\0');
  EXPECT_FALSE(rb->FHotovo);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(Loader, ReferencesInsideTheTreeComeBackToTheSameObjects) {
  auto root = std::make_unique<TSample>();
  auto* a = new TSample();
  auto* b = new TSample();
  auto* shared = new TSample();
  a->SetName("A");
  b->SetName("B");
  shared->SetName("S");
  root->AddElement(a);
  root->AddElement(b);
  // S gets two owners but is one object. After the load both lists must hold the same pointer, not
  // two equal copies.
  a->AddElement(shared);
  b->AddElement(shared);
  a->SetOdkaz(b);      // written before B: resolved at the end of the file
  b->SetOdkaz(a);      // written after A
  // The root's record comes after those of its children, and this reference points at the element
  // whose record is being read.
  root->SetOdkaz(root.get());

  auto read = Load(Save(root.get()));
  auto* r = dynamic_cast<TSample*>(read.get());
  ASSERT_TRUE(r && r->GetCount() == 2);
  auto* ra = dynamic_cast<TSample*>(r->Get(0));
  auto* rb = dynamic_cast<TSample*>(r->Get(1));
  ASSERT_TRUE(ra && rb && ra->GetCount() == 1 && rb->GetCount() == 1);
  EXPECT_EQ(ra->FOdkaz, rb);
  EXPECT_EQ(rb->FOdkaz, ra);
  EXPECT_EQ(r->FOdkaz, r);
  EXPECT_EQ(ra->Get(0), rb->Get(0));
  EXPECT_EQ(ra->Get(0)->GetOwnersCount(), 2);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(Loader, InlineElementsComeBackAsSeparateElements) {
  TSample outside;   // not in the tree: written inline at each reference
  outside.SetName("Venku");
  outside.FPocet = 3;
  outside.AddElement(new TSample());
  auto root = std::make_unique<TSample>();
  auto* a = new TSample();
  root->AddElement(a);
  root->SetOdkaz(&outside);
  a->SetOdkaz(&outside);
  const std::string bytes = Save(root.get());
  // Writing the element inline must not leave a file number behind on it.
  EXPECT_EQ(outside.GetID(), -1);

  auto read = Load(bytes);
  auto* r = dynamic_cast<TSample*>(read.get());
  ASSERT_TRUE(r && r->GetCount() == 1);
  auto* ra = dynamic_cast<TSample*>(r->Get(0));
  // Taken over before the next ASSERT, because a failing ASSERT returns from the test and would
  // leak them. The tree is destroyed later and does not follow its plain pointers.
  std::unique_ptr<TElement> first(r->FOdkaz), second(ra->FOdkaz);   // plain references: freed here
  auto* copy1 = dynamic_cast<TSample*>(first.get());
  auto* copy2 = dynamic_cast<TSample*>(second.get());
  ASSERT_TRUE(copy1 && copy2) << ::testing::PrintToString(warnings);
  // Two references to one outside element give two copies, each with its own child. The identity
  // is lost because the element has no record of its own in the tree.
  EXPECT_NE(copy1, copy2);
  for (TSample* copy : {copy1, copy2}) {
    EXPECT_EQ(copy->GetName(), "Venku");
    EXPECT_EQ(copy->FPocet, 3);
    EXPECT_EQ(copy->GetID(), -1);
    EXPECT_EQ(copy->GetCount(), 1);
  }
}

TEST_F(Loader, AnOwnedInlineElementStaysWithItsHolder) {
  auto root = std::make_unique<TSample>();
  auto* hole = new TSample();
  hole->SetName("Díra");
  // The root owns the element through the property alone; it is not in the element list.
  root->SetObalka(hole);
  auto read = Load(Save(root.get()));
  auto* r = dynamic_cast<TSample*>(read.get());
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->FObalka, nullptr);
  EXPECT_EQ(r->FObalka->GetName(), "Díra");
}

TEST_F(Loader, AChangedClassConvertsKeepsAndLosesValuesWithOneWarningEach) {
  auto root = std::make_unique<TSample>();
  auto* twelve = new TSample();
  // Popis turns from text into an integer: "12" becomes 12, while "x" has no number in it and
  // becomes 0.
  twelve->FPopis = "12";
  twelve->FPlocha = 2.5;
  twelve->FPocet = 4;
  auto* word = new TSample();
  word->FPopis = "x";
  root->AddElement(twelve);
  root->AddElement(word);
  const std::string bytes = Save(root.get());
  FreeRegisteredClasses();
  RegisterFrameworkClasses(EnsureRegisteredClasses());
  // The old class and the new one are never registered together, since both answer to TSample.
  RegisterElementClass(TSampleV2::ClassInfo());

  auto read = Load(bytes);
  auto* r = dynamic_cast<TSampleV2*>(read.get());
  ASSERT_TRUE(r && r->GetCount() == 2);
  auto* r12 = dynamic_cast<TSampleV2*>(r->Get(0));
  auto* rx = dynamic_cast<TSampleV2*>(r->Get(1));
  ASSERT_TRUE(r12 && rx);
  EXPECT_EQ(r12->FPopis, 12);
  EXPECT_EQ(rx->FPopis, 0);
  // Only some text is required; its exact form is not fixed here.
  EXPECT_FALSE(r12->FPlocha.empty());
  // The file holds three objects of the class, yet each changed property may warn only once. A
  // plain search would not notice repeats.
  const auto count = [&](const std::string& w) { return std::count(warnings.begin(), warnings.end(), w); };
  EXPECT_EQ(count("TSample property \"Popis\" type conv.: tkLString to tkInteger"), 1);
  EXPECT_EQ(count("TSample property \"Plocha\" type conv.: tkFloat to tkUString"), 1);
  EXPECT_EQ(count("TSample lost property: Pocet"), 1);
  // Either wording is accepted, as long as exactly one of them appears once.
  EXPECT_EQ(count("TSample property \"Hotovo\" type error: 3") + count("TSample lost property: Hotovo"), 1);
}

TEST_F(Loader, TheContainerEntityReceivesEveryElementInReadingOrder) {
  auto root = EntityM();
  auto* child = new TOwnerEntity();
  child->SetName("C");
  root->AddElement(child);
  const std::string bytes = Save(root.get());
  WriteFile(folder / "c.rud", bytes);
  TOwnerEntity container;
  TLoad loader;
  loader.SetFileName((folder / "c.rud").string());
  loader.SetContainerEntity(&container);
  loader.DoIt();
  // Both elements land in the container, the child before its holder, because children are
  // recorded first.
  ASSERT_EQ(container.GetCount(), 2);
  EXPECT_EQ(container.Get(0)->GetName(), "C");
  EXPECT_EQ(container.Get(1)->GetName(), "M");
  // The output is the container's own element, so unlike in the other tests it must not be put
  // into a unique_ptr.
  EXPECT_EQ(loader.GetOutput(), container.Get(1));
}

TEST_F(Loader, TheOlderFormatIsReadByTheOlderReader) {
  auto root = EntityM();
  auto* child = new TOwnerEntity();
  child->SetName("Podřízený");
  root->AddElement(child);
  root->AddElement(new TEntity());
  TSaver saver;
  saver.SetName((folder / "old.rud").string());
  saver.SetInput(root.get());
  saver.DoIt();
  // The signature is what makes TLoad hand the file to the older reader.
  EXPECT_EQ(ReadFile(folder / "old.rud").substr(0, 4), "TPF0");
  TLoad loader;
  loader.SetFileName((folder / "old.rud").string());
  loader.DoIt();
  std::unique_ptr<TElement> read(loader.GetOutput());
  auto* r = dynamic_cast<TOwnerEntity*>(read.get());
  ASSERT_TRUE(r && r->GetCount() == 2);
  EXPECT_EQ(r->GetName(), "M");
  EXPECT_EQ(r->Get(0)->GetName(), "Podřízený");
  EXPECT_EQ(&r->Get(1)->GetClass(), &TEntity::ClassInfo());
}

TEST_F(Loader, ACutOlderFileNeverCrashesAndNeverReadsAsATree) {
  auto root = EntityM();
  auto* child = new TOwnerEntity();
  child->SetName("Podřízený");
  child->AddElement(new TEntity());
  root->AddElement(child);
  // Added a second time so that the file also contains a repeated element, and some of the cuts
  // fall into it.
  root->AddElement(child);
  TSaver saver;
  saver.SetName((folder / "old.rud").string());
  saver.SetInput(root.get());
  saver.DoIt();
  const std::string bytes = ReadFile(folder / "old.rud");
  // Tries every proper prefix, from the empty file to one byte short. The whole file is left out
  // because it would load.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    TLoad loader;
    EXPECT_THROW(loader.LoadOld(std::string_view(bytes).substr(0, cut), "old.rud"), EBadStream) << cut;
    EXPECT_EQ(loader.GetOutput(), nullptr);
  }
}

TEST_F(Loader, TheOlderReaderRefusesAnUnregisteredClassByName) {
  std::string bytes = "TPF0";
  // The writer appends to the string it was given, so the signature already there stays in front.
  TRudWriter writer(bytes);
  writer.WriteListBegin();
  writer.WriteString("TNikdo");
  writer.WriteInteger(0);
  writer.WriteListEnd();
  WriteFile(folder / "old.rud", bytes);
  TLoader loader;
  loader.SetName((folder / "old.rud").string());
  try {
    loader.DoIt();
    FAIL() << "no exception";
  } catch (const EBadStream& e) {
    EXPECT_NE(std::string(e.what()).find("Neregistrovaný element: TNikdo"), std::string::npos);
  }
  EXPECT_EQ(loader.GetOutput(), nullptr);
}

TEST_F(Loader, AnElementAddedByAPropertySetterIsListedOnce) {
  TSelectTechnology select;
  select.SetName("Volba");
  auto* otherwise = new TTool();
  otherwise->SetName("Jinak");
  // This setter also puts the tool into the select's element list. The file lists the tool as
  // well, so a loader that added it blindly would list it twice.
  select.SetElseTool(otherwise);
  select.AddTool(new TTool());
  // Lies beyond the single tool added and must still come back unchanged.
  select.SetSelIndex(3);
  auto read = Load(Save(&select));
  auto* r = dynamic_cast<TSelectTechnology*>(read.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetSelIndex(), 3);
  ASSERT_NE(r->GetElseTool(), nullptr);
  EXPECT_EQ(r->GetElseTool()->GetName(), "Jinak");
  EXPECT_EQ(r->GetCount(), 2);   // the tool entity and the else tool, each once
  EXPECT_EQ(r->GetElseTool()->GetOwnersCount(), 1);
  EXPECT_EQ(r->GetTools()->GetCount(), 1);
}

TEST_F(Loader, WarningsAreShownToTheUserInOneMessage) {
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Soubor HsZUD.RUD:\nTSample - Unknown class !\nTSample ? lost property: Pocet");
  ShowModelFileWarnings("HsZUD.RUD", {"TSample - Unknown class !", "TSample ? lost property: Pocet"});
  // Without warnings no message appears, so the count below stays at 1.
  ShowModelFileWarnings("HsZUD.RUD", {});
  EXPECT_EQ(ui.Messages().size(), 1u);
}

// --- crafted files ---------------------------------------------------------------------------------------

// A file of TOwnerEntity records written value by value.
class TCrafted {
 public:
  TCrafted() : FWriter(FBytes) {
    FWriter.WriteRaw("RUD0");
    FWriter.WriteString("DOZIZI99");
    FWriter.WriteString("2000.01 ");
    FWriter.WriteString("No comment");
    // This list encloses all records and stays open until End.
    FWriter.WriteListBegin();
    // A record that starts with -1 describes a class; the element records written by Element start
    // with 0. The class must come first, because elements name properties by their position in
    // this table.
    FWriter.WriteInteger(-1);
    FWriter.WriteString("TOwnerEntity");
    FWriter.WriteInteger(0);
    FWriter.WriteListBegin();
    // The table is taken from the live descriptor, so the property positions in the file match the
    // current class.
    for (const TPropInfo* p : TOwnerEntity::ClassInfo().Properties()) {
      FWriter.WriteString(p->Name);
      FWriter.WriteInteger(p->Kind == TTypeKind::tkUString ? 10 : static_cast<int>(p->Kind));
    }
    FWriter.WriteListEnd();
  }
  // One TOwnerEntity record with a name given as raw value bytes and an element list.
  TCrafted& Element(int index, const std::string& rawName, std::vector<int> elements) {
    FWriter.WriteInteger(0);
    FWriter.WriteInteger(index);
    FWriter.WriteListBegin();
    // An empty rawName leaves the property list empty. Otherwise one pair follows, the property
    // index 1 for the name and then its value, copied byte for byte so that a test can choose the
    // encoding.
    if (!rawName.empty()) {
      FWriter.WriteInteger(1);
      FWriter.WriteRaw(rawName);
    }
    FWriter.WriteListEnd();
    if (elements.empty()) {
      // 0 says that no element list follows; 1 announces one. The numbers in the list are the
      // indices of other elements.
      FWriter.WriteInteger(0);
    } else {
      FWriter.WriteInteger(1);
      FWriter.WriteListBegin();
      for (int e : elements) FWriter.WriteInteger(e);
      FWriter.WriteListEnd();
    }
    return *this;
  }
  // Closes the enclosing list, so no further record can be added through this object afterwards.
  std::string End() {
    FWriter.WriteListEnd();
    return FBytes;
  }

 private:
  // Must stay declared before FWriter. Members are built in the order of declaration, and the
  // writer keeps a reference to this string.
  std::string FBytes;
  TRudWriter FWriter;
};

// A string value as it lies in the file: the type byte 6, a length byte, then the text unchanged,
// so "a" gives 06 01 61. One length byte limits the text to 255 bytes.
std::string Short(const std::string& text) { return std::string(1, '\x06') + char(text.size()) + text; }

// A class of the program that is not registered (a save registers it, with a warning).
class TUnlisted : public TOwnerEntity {
  DOZIZI_CLASS(TUnlisted, TOwnerEntity)
};

const TMetaClass& TUnlisted::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TUnlisted>("TUnlisted", "tests").Build();
  return meta;
}

// The warnings of a load or save that a script runs used to be collected and dropped; TLoad and TSave
// show them to the user.
TEST_F(Loader, AScriptsLoadAndSaveShowTheirWarnings) {
  std::string bytes;
  TRudWriter w(bytes);
  w.WriteRaw("RUD0");
  for (const char* s : {"DOZIZI99", "2000.01 ", "No comment"}) w.WriteString(s);
  w.WriteListBegin();
  // Describes the class TNeznama with an empty property table, followed by one element of it with
  // neither values nor children.
  w.WriteInteger(-1);
  w.WriteString("TNeznama");
  w.WriteInteger(0);
  w.WriteListBegin();
  w.WriteListEnd();
  w.WriteInteger(0);
  w.WriteInteger(0);
  w.WriteListBegin();
  w.WriteListEnd();
  w.WriteInteger(0);
  w.WriteListEnd();
  const std::string in = (folder / "neznama.rud").string();
  const std::string out = (folder / "ulozeno.rud").string();
  WriteFile(in, bytes);
  dozizi::test::TScriptedUi ui;
  // Both messages are expected before the script runs, the loader's first, in the order of the two
  // DOIT calls.
  ui.ExpectMessage("Soubor " + in + ":\nTNeznama - Unknown class !");
  ui.ExpectMessage("Soubor " + out + ":\nTUnlisted - Unknown class !");
  TOwnerEntity holder;
  auto* unlisted = new TUnlisted();
  unlisted->SetName("U");
  holder.AddElement(unlisted);
  TCommandLine cmd;
  // The script creates L and S inside the active element, so the loader can be found by name in
  // the holder afterwards.
  cmd.SetActiveElement(&holder);
  cmd.SetLines({"CREATEELEMENT(TLoad, L)", "L.FileName = '" + in + "'", "L.DOIT()", "CREATEELEMENT(TSave, S)",
                "S.FileName = '" + out + "'", "S.Input = ACTIVEELEMENT.U.", "S.DOIT()"});
  cmd.DoIt();
  EXPECT_EQ(ui.Messages().size(), 2u) << ::testing::PrintToString(cmd.GetResultLines());
  auto* loader = dynamic_cast<TLoad*>(holder.FindElementName("L"));
  ASSERT_NE(loader, nullptr);
  std::unique_ptr<TElement> read(loader->GetOutput());   // the script's load: the caller's to free
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(std::filesystem::exists(out));
}

TEST_F(Loader, AnsiStringsAreDecodedAsWindows1250) {
  // The escape \xE1 ends at the "s", which is no hex digit. Followed by a letter from a to f it
  // would swallow that letter too.
  auto read = Load(TCrafted().Element(0, Short("\xC8\xE1st"), {}).End());   // "Část" in Windows-1250
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetName(), "Část");
}

TEST_F(Loader, AnElementListBeyondTheElementsReadLinksNothingAndReadsOn) {
  // Element 1 lists 0, 7 and 1. Index 0 is linked, 7 does not exist, and 1 is the element itself,
  // which would make it its own child. The last two are dropped with a warning each.
  auto read = Load(TCrafted().Element(0, Short("a"), {}).Element(1, Short("r"), {0, 7, 1}).End());
  auto* r = dynamic_cast<TOwnerEntity*>(read.get());
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->GetCount(), 1);
  EXPECT_EQ(r->Get(0)->GetName(), "a");
  EXPECT_EQ(warnings.size(), 2u);   // position 7, and the element itself
}

TEST_F(Loader, AFailingRecordStopsTheLoadNamingFileAndRecord) {
  // Record 1 names a property index its class does not have.
  std::string bytes = TCrafted().Element(0, Short("a"), {}).End();
  // Removes the one-byte list end that End wrote, so that another record can be appended inside
  // the enclosing list. The list is closed again further down.
  bytes.pop_back();
  TRudWriter w(bytes);
  w.WriteInteger(0);
  w.WriteInteger(1);
  w.WriteListBegin();
  w.WriteInteger(99);
  w.WriteString("x");
  w.WriteListEnd();
  w.WriteInteger(0);
  w.WriteListEnd();
  TLoad loader;
  WriteFile(folder / "bad.rud", bytes);
  loader.SetFileName((folder / "bad.rud").string());
  try {
    loader.DoIt();
    FAIL() << "no exception";
  } catch (const EBadStream& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find((folder / "bad.rud").string()), std::string::npos) << text;
    EXPECT_NE(text.find("záznam elementu č. 1"), std::string::npos) << text;
  }
  // Element 0 was read without trouble, but a load that fails later must not hand out a partial
  // result.
  EXPECT_EQ(loader.GetOutput(), nullptr);
}

TEST_F(Loader, ACutFileNeverCrashesAndNeverReadsAsATree) {
  auto root = std::make_unique<TKeeper>();
  root->SetName("Kořen");
  auto* a = new TKeeper();
  a->FPopis = "čř a Plocha č.";
  a->FPlocha = 1.5;
  auto* b = new TKeeper();
  b->AddElement(a);
  // Element a sits in two lists and also holds an inline element with a child. The cuts therefore
  // fall into shared links, inline records, wide text and a float.
  root->AddElement(a);
  root->AddElement(b);
  auto* hole = new TKeeper();
  hole->AddElement(new TKeeper());
  a->SetObalka(hole);
  const std::string bytes = Save(root.get());
  int refused = 0;
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    TLoad loader;
    try {
      // Reads straight from memory; the name serves for messages only.
      loader.LoadRud(std::string_view(bytes).substr(0, cut), "cut.rud");
      ADD_FAILURE() << "a file cut at " << cut << " read as a whole";
      // Reached only if a cut file was accepted. The result is taken over so that this failure
      // does not leak as well.
      std::unique_ptr<TElement> read(loader.GetOutput());
    } catch (const EBadStream&) {
      ++refused;
    }
    EXPECT_EQ(loader.GetOutput(), nullptr);
  }
  EXPECT_EQ(refused, static_cast<int>(bytes.size()));
}

// 10,000 entities each holding the one before (140 KB) used to load and then overflow the stack when
// freed. A tree deeper than the limit is refused with the reader's error (and what was read is freed
// without overflowing); a tree at the limit loads and frees.
TEST_F(Loader, TreesDeeperThanTheLimitAreRefusedAndTheLimitLoadsAndFrees) {
  auto chain = [](int n) {
    TCrafted file;
    // Each element lists the one before it, so the last record is the outermost. With n = 3 the
    // links are 2 to 1 and 1 to 0, which makes n elements n - 1 levels below the top.
    for (int i = 0; i < n; ++i) file.Element(i, "", i == 0 ? std::vector<int>{} : std::vector<int>{i - 1});
    return file.End();
  };
  // Besides the very deep tree this tries the smallest one that must be refused: limit + 2
  // elements lie limit + 1 levels below the top.
  for (int n : {10000, TRovezLoader::kMaxTreeDepth + 2}) {
    const std::string bytes = chain(n);
    if (n == 10000) {
      EXPECT_GT(bytes.size(), 100000u);
    }
    try {
      Load(bytes, "deep.rud");
      ADD_FAILURE() << n << " levels loaded";
    } catch (const EBadStream& e) {
      EXPECT_NE(std::string(e.what()).find("příliš hluboko"), std::string::npos) << e.what();
    }
  }
  auto read = Load(chain(TRovezLoader::kMaxTreeDepth + 1), "limit.rud");
  ASSERT_NE(read, nullptr);
  int depth = 0;
  // Counts the steps from the top to the first element without children, which for limit + 1
  // elements is exactly the limit.
  for (auto* e = dynamic_cast<TEntity*>(read.get()); e && e->GetCount() > 0; e = dynamic_cast<TEntity*>(e->Get(0)))
    ++depth;
  EXPECT_EQ(depth, TRovezLoader::kMaxTreeDepth);
  // Freed here explicitly, so that destroying the deepest allowed tree is part of the test.
  read.reset();
}

// Levels of element lists and of inline values held by owning properties add up: 500 of each is
// refused, although neither alone reaches a limit; 400 of each loads.
TEST_F(Loader, ListLevelsAndInlineLevelsAddUp) {
  auto build = [](int lists, int inlines) {
    auto root = std::make_unique<TKeeper>();
    // Marks the current end of the chain. Each new element is handed to its holder at once, so the
    // root owns everything that is built.
    TKeeper* at = root.get();
    for (int i = 0; i < lists; ++i) {
      auto* next = new TKeeper();
      at->AddElement(next);
      at = next;
    }
    for (int i = 0; i < inlines; ++i) {
      auto* next = new TKeeper();
      at->SetObalka(next);
      at = next;
    }
    return root;
  };
  // 1020 levels together must be refused, and the 800 of the next load must pass. A reader that
  // counted the two kinds separately would see no more than 520 here.
  EXPECT_THROW(Load(Save(build(500, 520).get()), "deep.rud"), EBadStream);
  auto read = Load(Save(build(400, 400).get()), "fits.rud");
  EXPECT_NE(read, nullptr);
}

// A pointer element of the tree that points outside it makes the writer put the target inline. The
// pointer element does not own what it points at: the reader frees the copy (the pointer reads nil)
// instead of leaking it on every load.
TEST_F(Loader, APointersTargetOutsideTheTreeIsNotLeaked) {
  TTally::Alive = 0;
  {
    TTally outside;
    outside.SetName("Venku");
    outside.AddElement(new TTally());
    auto root = EntityM();
    root->AddElement(TPointerElement::CreateAll("P", &outside));
    const std::string bytes = Save(root.get());
    // The outside element and its child. Saving writes them inline without creating elements, so
    // the count has not moved.
    EXPECT_EQ(TTally::Alive, 2);
    // Repeated loads would let a leak build up: two more elements would stay alive after each
    // round.
    for (int round = 0; round < 3; ++round) {
      auto read = Load(bytes);
      auto* m = dynamic_cast<TEntity*>(read.get());
      ASSERT_TRUE(m && m->GetCount() == 1);
      auto* p = dynamic_cast<TPointerElement*>(m->Get(0));
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->GetAsPointer(), nullptr);
      EXPECT_EQ(TTally::Alive, 2) << "round " << round;
    }
  }
  // Outside and its child are gone with the block, so anything still counted would be a leftover
  // from a load.
  EXPECT_EQ(TTally::Alive, 0);
}

// A load that fails frees every element it read: inline values held by a plain reference, by a
// pointer element and by an owning property, and the elements below them, wherever the file ends.
TEST_F(Loader, AFailedLoadFreesEveryElementItRead) {
  TTally::Alive = 0;
  TTally outside;
  outside.AddElement(new TTally());
  auto root = std::make_unique<TSample>();
  root->SetOdkaz(&outside);
  auto* owned = new TTally();
  owned->AddElement(new TTally());
  root->SetObalka(owned);
  auto* a = new TSample();
  a->SetOdkaz(&outside);
  root->AddElement(a);
  root->AddElement(TPointerElement::CreateAll("P", &outside));
  const std::string bytes = Save(root.get());
  // Four at this point: outside with its child, and the owned element with its child.
  const int before = TTally::Alive;
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    TLoad loader;
    EXPECT_THROW(loader.LoadRud(std::string_view(bytes).substr(0, cut), "cut.rud"), EBadStream);
    // The loader is still alive here, so the elements must have been freed by the failing load
    // itself and not by the loader's destructor.
    ASSERT_EQ(TTally::Alive, before) << "cut at " << cut;
  }
  // The whole file: the plain references keep their copies (the caller's to free), the owned value
  // stays with its holder, the pointer's copy is freed.
  auto read = Load(bytes);
  auto* r = dynamic_cast<TSample*>(read.get());
  ASSERT_NE(r, nullptr);
  // Element a was added first, so it is number 0 and the cast holds.
  std::unique_ptr<TElement> first(r->FOdkaz), second(static_cast<TSample*>(r->Get(0))->FOdkaz);
  // Two elements for each of the two plain references and two for the owned value, so 4 + 6 = 10.
  // The copy made for the pointer element adds nothing.
  EXPECT_EQ(TTally::Alive, before + 2 + 2 + 2);
  first.reset();
  second.reset();
  read.reset();
  EXPECT_EQ(TTally::Alive, before);
}

TEST_F(Loader, RandomBytesAndFlippedBytesNeverCrash) {
  auto root = std::make_unique<TKeeper>();
  auto* keeper = new TKeeper();
  keeper->FPopis = "Plocha č.";
  keeper->SetObalka(new TKeeper());
  root->AddElement(keeper);
  root->AddElement(new TOwnerEntity());
  const std::string valid = Save(root.get());
  // The fixed seed gives the same bytes on every run, so a failing round can be repeated.
  std::mt19937 random(20261212);
  for (int round = 0; round < 600; ++round) {
    std::string bytes = valid;
    if (round < 100) {   // random content after a good signature
      // Keeps the four signature bytes and gives a total length of 4 to 303, so the reader gets
      // past the signature and meets the noise.
      bytes.resize(4 + random() % 300);
      for (std::size_t i = 4; i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
    } else {             // a few flipped bytes of a good file
      // Overwrites one to four bytes behind the signature: round 100 changes one, round 103 four.
      // A position may be hit twice or receive the value it already had.
      for (int k = 0; k < 1 + round % 4; ++k) bytes[4 + random() % (bytes.size() - 4)] = static_cast<char>(random());
    }
    TLoad loader;
    try {
      loader.LoadRud(bytes, "noise.rud");
    } catch (const EBadStream&) {
      continue;
    }
    // A damaged file may still read (a changed name, a dropped link): the tree must be whole.
    std::unique_ptr<TElement> read(loader.GetOutput());
    if (auto* entity = dynamic_cast<TEntity*>(read.get())) entity->GetWholeCount();
  }
}

}  // namespace
}  // namespace dozizi::framework::rudloader_test
