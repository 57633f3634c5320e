// sesit.cpp — the workbook's package: an .xlsx or .xltx file opened into its parts in memory (the
// worksheet's shared texts made the cells' own), a part added with its content type and relationship,
// and the save, where every part is deflated (ISA-L) while libzip writes it into a temporary file beside
// the target, the worksheet's rows read in their order from memory and from the scratch file.
#include "platform/sheet/sesit.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zip.h>

#include <cerrno>
#include <ctime>
#include <system_error>

#include "platform/sheet/sesit_private.h"

namespace dozizi::sheet {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTypSablony = "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
constexpr const char* kTypSesitu = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";

// Element order of a workbook, so that added elements land where readers expect them.
const std::vector<std::string> kPoradiSesitu = {
    "fileVersion", "fileSharing", "workbookPr", "workbookProtection", "bookViews", "sheets", "functionGroups",
    "externalReferences", "definedNames", "calcPr", "oleSize", "customWorkbookViews", "pivotCaches",
    "smartTagPr", "smartTagTypes", "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"};

// A document's text in pieces of about 1 MiB, so that a large worksheet is never held twice while it
// grows; libzip reads the pieces in order.
class TZapisPoKusech : public pugi::xml_writer {
 public:
  static constexpr std::size_t kKus = std::size_t{1} << 20;
  void write(const void* data, std::size_t size) override {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
      if (Kusy.empty() || Kusy.back().size() == kKus) {
        Kusy.emplace_back();
        Kusy.back().reserve(kKus);
      }
      const std::size_t n = std::min(size, kKus - Kusy.back().size());
      Kusy.back().append(p, n);
      p += n;
      size -= n;
    }
  }
  std::vector<std::string> Kusy;
};

std::string cestaCile(const std::string& zaklad, const std::string& cil) {
  if (!cil.empty() && cil[0] == '/') return cil.substr(1);
  std::string dir = zaklad;
  std::string t = cil;
  while (t.rfind("../", 0) == 0) {
    t = t.substr(3);
    const auto lom = dir.find_last_of('/', dir.size() >= 2 ? dir.size() - 2 : 0);
    dir = lom == std::string::npos ? std::string() : dir.substr(0, lom + 1);
  }
  return dir + t;
}

std::string relsCasti(const std::string& cast) {
  const auto lom = cast.rfind('/');
  if (lom == std::string::npos) return "_rels/" + cast + ".rels";
  return cast.substr(0, lom + 1) + "_rels/" + cast.substr(lom + 1) + ".rels";
}

bool koncina(const std::string& s, const std::string& konec) {
  return s.size() >= konec.size() && s.compare(s.size() - konec.size(), konec.size(), konec) == 0;
}

// Deflate for the parts of a saved workbook: ISA-L's level 1, which packs the repetitive XML of a
// worksheet a little tighter than zlib's fastest level and several times faster. libzip reads the parts
// one after another, each from its opening to its end, as it closes the package; so one state serves
// them all, begun anew as each part is opened.
class TBalic {
 public:
  static constexpr std::size_t kVstup = std::size_t{64} << 10;
  TBalic() : Uroven(ISAL_DEF_LVL1_DEFAULT), Vstup(kVstup) {}
  // A new stream, for the next part.
  void Zacni() {
    isal_deflate_init(&Proud);
    Proud.level = 1;
    Proud.level_buf = Uroven.data();
    Proud.level_buf_size = static_cast<std::uint32_t>(Uroven.size());
  }
  isal_zstream Proud{};
  std::vector<std::uint8_t> Uroven;   // the level's hash tables and symbols
  std::vector<char> Vstup;            // the part's text on its way in
};

// One part of the package for libzip, deflated while libzip reads it: its text as pieces in memory and,
// for a worksheet with rows set aside, in the scratch file, read in their order. libzip copies data the
// source gives as deflated with its size known as it is; the CRC, known once all is read, is in the
// source's information from then on, which is where libzip takes it after the copy. Nothing of the
// part is held whole, neither its text nor what it packs to.
class TZdrojCasti {
 public:
  TZdrojCasti(TBalic& balic, int soubor) : Balic(balic), Soubor(soubor) { zip_error_init(&Chyba); }
  ~TZdrojCasti() { zip_error_fini(&Chyba); }
  TZdrojCasti(const TZdrojCasti&) = delete;
  TZdrojCasti& operator=(const TZdrojCasti&) = delete;

  void Pridej(const std::string& text) {
    if (!text.empty()) Kusy.push_back({text.data(), 0, text.size()});
    Velikost += text.size();
  }
  void Pridej(std::uint64_t pozice, std::uint64_t delka) {
    if (delka > 0) Kusy.push_back({nullptr, pozice, delka});
    Velikost += delka;
  }

  static zip_int64_t Prikaz(void* ud, void* data, zip_uint64_t delka, zip_source_cmd_t prikaz) {
    auto* z = static_cast<TZdrojCasti*>(ud);
    switch (prikaz) {
      case ZIP_SOURCE_OPEN:
        z->Kus = 0;
        z->VKusu = 0;
        z->Crc = 0;
        z->Precteno = false;
        z->Sbaleno = false;
        z->Balic.Zacni();
        return 0;
      case ZIP_SOURCE_READ: return z->Cti(static_cast<std::uint8_t*>(data), delka);
      case ZIP_SOURCE_CLOSE: return 0;
      case ZIP_SOURCE_STAT: {
        if (delka < sizeof(zip_stat_t)) return -1;
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->mtime = z->Cas;
        st->size = z->Velikost;
        // An empty part is stored, as libzip stores it.
        st->comp_method = z->Velikost == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        st->encryption_method = ZIP_EM_NONE;
        st->valid = ZIP_STAT_MTIME | ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        if (z->Velikost == 0) {
          st->comp_size = 0;
          st->crc = 0;
          st->valid |= ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
        } else if (z->Sbaleno) {
          st->crc = z->Crc;
          st->valid |= ZIP_STAT_CRC;
        }
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        if (delka < sizeof(zip_file_attributes_t)) return -1;
        auto* a = static_cast<zip_file_attributes_t*>(data);
        zip_file_attributes_init(a);
        if (z->Velikost > 0) {   // the entry's header says "deflated at the fastest level", as libzip's own level 1 does
          a->valid = ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
          a->general_purpose_bit_flags = 2 << 1;
          a->general_purpose_bit_mask = 3 << 1;
        }
        return 0;
      }
      case ZIP_SOURCE_ERROR: return zip_error_to_data(&z->Chyba, data, delka);
      case ZIP_SOURCE_FREE: delete z; return 0;
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_GET_FILE_ATTRIBUTES, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SUPPORTS, -1);
      default:
        zip_error_set(&z->Chyba, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

 private:
  struct TKus {
    const char* Text;          // nullptr: in the file
    std::uint64_t Pozice;
    std::uint64_t Delka;
  };
  TBalic& Balic;
  int Soubor;
  std::vector<TKus> Kusy;
  std::uint64_t Velikost = 0;
  std::size_t Kus = 0;
  std::uint64_t VKusu = 0;
  std::uint32_t Crc = 0;
  bool Precteno = false;   // all the text has gone to the deflate stream
  bool Sbaleno = false;    // and all it packs to to libzip
  std::time_t Cas = std::time(nullptr);
  zip_error_t Chyba;

  // Up to `delka` bytes of the text, in order, from memory and from the file.
  std::int64_t Nacti(char* cil, std::size_t delka) {
    std::size_t precteno = 0;
    while (precteno < delka && Kus < Kusy.size()) {
      const TKus& k = Kusy[Kus];
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(delka - precteno, k.Delka - VKusu));
      if (k.Text != nullptr) {
        std::memcpy(cil + precteno, k.Text + VKusu, n);
      } else {
        errno = 0;   // a file that ends early tells no error
        if (!CeleCteni(Soubor, cil + precteno, n, k.Pozice + VKusu)) {
          zip_error_set(&Chyba, ZIP_ER_READ, errno);
          return -1;
        }
      }
      precteno += n;
      VKusu += n;
      if (VKusu == k.Delka) {
        ++Kus;
        VKusu = 0;
      }
    }
    return static_cast<std::int64_t>(precteno);
  }

  // The next deflated bytes, up to `delka`; 0 once the stream has ended.
  zip_int64_t Cti(std::uint8_t* cil, zip_uint64_t delka) {
    if (Velikost == 0 || Sbaleno) return 0;
    isal_zstream& p = Balic.Proud;
    p.next_out = cil;
    p.avail_out = static_cast<std::uint32_t>(std::min<zip_uint64_t>(delka, UINT32_MAX));
    while (p.avail_out > 0 && p.internal_state.state != ZSTATE_END) {
      if (p.avail_in == 0 && !Precteno) {
        const std::int64_t n = Nacti(Balic.Vstup.data(), Balic.Vstup.size());
        if (n < 0) return -1;
        auto* vstup = reinterpret_cast<std::uint8_t*>(Balic.Vstup.data());
        Crc = crc32_gzip_refl(Crc, vstup, static_cast<std::uint64_t>(n));
        p.next_in = vstup;
        p.avail_in = static_cast<std::uint32_t>(n);
        Precteno = Kus == Kusy.size();
        p.end_of_stream = Precteno ? 1 : 0;
      }
      if (isal_deflate(&p) != COMP_OK) {
        zip_error_set(&Chyba, ZIP_ER_INTERNAL, 0);
        return -1;
      }
    }
    Sbaleno = p.internal_state.state == ZSTATE_END;
    return static_cast<zip_int64_t>(delka - p.avail_out);
  }
};

}  // namespace

TSesit::TSesit() : F(std::make_unique<TData>()) {}
TSesit::~TSesit() = default;

const fs::path& TSesit::Soubor() const { return F->Soubor; }

std::unique_ptr<TSesit> TSesit::Otevri(const fs::path& soubor, const std::string& list) {
  std::unique_ptr<TSesit> s(new TSesit());
  TData& d = *s->F;
  d.Soubor = soubor;
  d.JmenoListu = list;
  int chyba = 0;
  zip_t* z = zip_open(soubor.string().c_str(), ZIP_RDONLY, &chyba);
  if (z == nullptr) throw ESesit("Sešit \"" + soubor.string() + "\" nelze otevřít.");
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
    std::string obsah(static_cast<std::size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    if (f == nullptr) continue;
    const zip_int64_t precteno = obsah.empty() ? 0 : zip_fread(f, obsah.data(), obsah.size());
    zip_fclose(f);
    if (precteno < 0 || static_cast<std::size_t>(precteno) != obsah.size()) {
      zip_close(z);
      throw ESesit("Sešit \"" + soubor.string() + "\" je poškozený.");
    }
    d.Casti[st.name] = std::move(obsah);
    d.Poradi.push_back(st.name);
  }
  zip_close(z);

  auto nacti = [&](const std::string& cast, pugi::xml_document& doc) {
    auto it = d.Casti.find(cast);
    if (it == d.Casti.end() || !doc.load_buffer(it->second.data(), it->second.size(), kCteni))
      throw ESesit("Sešit \"" + soubor.string() + "\" nemá část " + cast + ".");
  };
  // The workbook part named by the package relationships.
  pugi::xml_document koren;
  nacti("_rels/.rels", koren);
  for (pugi::xml_node r : koren.document_element().children())
    if (koncina(r.attribute("Type").value(), "/officeDocument"))
      d.CastSesitu = cestaCile("", r.attribute("Target").value());
  if (d.CastSesitu.empty()) throw ESesit("Soubor \"" + soubor.string() + "\" není sešit.");
  nacti(d.CastSesitu, d.Sesit);

  pugi::xml_document rels;
  nacti(relsCasti(d.CastSesitu), rels);
  std::map<std::string, std::string> cile;
  std::string castRetezcu;
  for (pugi::xml_node r : rels.document_element().children()) {
    const std::string typ = r.attribute("Type").value();
    const std::string cil = cestaCile(slozka(d.CastSesitu), r.attribute("Target").value());
    cile[r.attribute("Id").value()] = cil;
    if (koncina(typ, "/styles")) d.CastStylu = cil;
    if (koncina(typ, "/sharedStrings")) castRetezcu = cil;
  }
  std::string idListu;
  if (pugi::xml_node listy = dite(d.Sesit.document_element(), "sheets"))
    for (pugi::xml_node l : listy.children())
      if (l.attribute("name").value() == list)
        for (pugi::xml_attribute a : l.attributes())
          if (mistni(a.name()) == "id") idListu = a.value();
  if (idListu.empty() || cile.count(idListu) == 0)
    throw ESesit("Sešit \"" + soubor.string() + "\" nemá list " + list + ".");
  d.CastListu = cile[idListu];
  nacti(d.CastListu, d.List);

  // Rows and cells without their address get it, and shared texts become the cells' own texts, so that
  // the worksheet can be changed without the shared-text table.
  std::vector<pugi::xml_node> retezce;
  pugi::xml_document sdilene;
  if (!castRetezcu.empty()) {
    auto it = d.Casti.find(castRetezcu);
    if (it != d.Casti.end() && sdilene.load_buffer(it->second.data(), it->second.size(), kCteni))
      for (pugi::xml_node si : sdilene.document_element().children())
        if (mistni(si.name()) == "si") retezce.push_back(si);
  }
  long posledni = 0;
  for (pugi::xml_node r : d.Data().children()) {
    if (mistni(r.name()) != "row") continue;
    if (!r.attribute("r")) r.append_attribute("r") = posledni + 1;
    posledni = radekUzlu(r);
    long sloupec = 0;
    for (pugi::xml_node c : r.children()) {
      if (mistni(c.name()) != "c") continue;
      long cr = 0;
      long cs = 0;
      if (!c.attribute("r")) {
        c.append_attribute("r") = TAdresa(posledni, sloupec + 1).c_str();
      }
      bunkaNaAdresu(c, cr, cs);
      sloupec = cs;
      if (dite(c, "f")) d.RadkyVzorcu.insert(posledni);
      if (std::string(c.attribute("t").value()) == "s") {
        const long idx = std::atol(c.child_value("v"));
        c.remove_child("v");
        c.attribute("t").set_value("inlineStr");
        pugi::xml_node is = c.append_child("is");
        if (idx >= 0 && static_cast<std::size_t>(idx) < retezce.size())
          for (pugi::xml_node k : retezce[static_cast<std::size_t>(idx)].children()) is.append_copy(k);
      }
    }
  }
  return s;
}

void TSesit::TData::PridejCast(const std::string& cast, const std::string& typObsahu, const std::string& typVztahu) {
  Casti[cast] = std::string();
  Poradi.push_back(cast);
  pugi::xml_document ct;
  std::string& ctText = Casti["[Content_Types].xml"];
  if (ct.load_buffer(ctText.data(), ctText.size(), kCteni)) {
    pugi::xml_node o = ct.document_element().append_child("Override");
    o.append_attribute("PartName") = ("/" + cast).c_str();
    o.append_attribute("ContentType") = typObsahu.c_str();
    ctText = xmlText(ct);
  }
  pugi::xml_document rels;
  std::string& relsText = Casti[relsCasti(CastSesitu)];
  if (rels.load_buffer(relsText.data(), relsText.size(), kCteni)) {
    int max = 0;
    for (pugi::xml_node r : rels.document_element().children()) {
      const std::string id = r.attribute("Id").value();
      if (id.rfind("rId", 0) == 0) max = std::max(max, std::atoi(id.c_str() + 3));
    }
    pugi::xml_node r = rels.document_element().append_child("Relationship");
    r.append_attribute("Id") = ("rId" + std::to_string(max + 1)).c_str();
    r.append_attribute("Type") = typVztahu.c_str();
    r.append_attribute("Target") = cast.substr(slozka(CastSesitu).size()).c_str();
    relsText = xmlText(rels);
  }
}

void TSesit::Uloz(const fs::path& soubor) {
  TData& d = *F;
  // The package as it is to be written: the parts that change are made beside the read ones, and the
  // worksheet goes in pieces.
  std::map<std::string, std::string> zmenene;
  std::set<std::string> vynechane;
  std::vector<std::string> poradi = d.Poradi;
  auto cast = [&](const std::string& jmeno) -> std::string& {
    if (auto it = zmenene.find(jmeno); it != zmenene.end()) return it->second;
    auto puvodni = d.Casti.find(jmeno);
    return zmenene[jmeno] = puvodni != d.Casti.end() ? puvodni->second : std::string();
  };
  pugi::xml_node koren = d.Koren();
  koren.remove_child("dimension");   // optional; it would have to follow every change
  // The formulas are computed when the workbook is opened; the old calculation chain goes.
  pugi::xml_node calc = zajistiDite(d.Sesit.document_element(), "calcPr", kPoradiSesitu);
  if (!calc.attribute("fullCalcOnLoad")) calc.append_attribute("fullCalcOnLoad");
  calc.attribute("fullCalcOnLoad").set_value("1");
  // The worksheet: with rows set aside, every row goes as its text in the order of the numbers between
  // the text before and after them; else the tree as it is.
  TZapisPoKusech list;
  std::string hlava;
  std::string pata;
  if (d.NecoOdlozeno) d.OdlozVse();
  d.SrovnejBloky();
  if (d.MaOdlozene()) {
    static const char* const kZnacka = "dozizi-radky-listu";
    pugi::xml_node znacka = d.Data().append_child(pugi::node_comment);
    znacka.set_value(kZnacka);
    hlava = xmlText(d.List);
    d.Data().remove_child(znacka);
    const std::string hledana = std::string("<!--") + kZnacka + "-->";
    const std::size_t kde = hlava.find(hledana);
    pata = hlava.substr(kde + hledana.size());
    hlava.resize(kde);
  } else {
    d.List.save(list, "", pugi::format_raw, pugi::encoding_utf8);
  }
  zmenene[d.CastSesitu] = xmlText(d.Sesit);
  if (d.StylyNacteny && d.StylyZmeneny) zmenene[d.CastStylu] = xmlText(d.Styly);
  std::string retez;
  pugi::xml_document ct;
  std::string& ctText = cast("[Content_Types].xml");
  if (ct.load_buffer(ctText.data(), ctText.size(), kCteni)) {
    for (pugi::xml_node o = ct.document_element().first_child(); o;) {
      pugi::xml_node dalsi = o.next_sibling();
      if (std::string(o.attribute("ContentType").value()) == kTypSablony) o.attribute("ContentType").set_value(kTypSesitu);
      if (koncina(o.attribute("PartName").value(), "/calcChain.xml")) ct.document_element().remove_child(o);
      o = dalsi;
    }
    ctText = xmlText(ct);
  }
  pugi::xml_document rels;
  std::string& relsText = cast(relsCasti(d.CastSesitu));
  if (rels.load_buffer(relsText.data(), relsText.size(), kCteni)) {
    for (pugi::xml_node r = rels.document_element().first_child(); r;) {
      pugi::xml_node dalsi = r.next_sibling();
      if (koncina(r.attribute("Type").value(), "/calcChain")) {
        const std::string cil = cestaCile(slozka(d.CastSesitu), r.attribute("Target").value());
        vynechane.insert(cil);
        poradi.erase(std::remove(poradi.begin(), poradi.end(), cil), poradi.end());
        rels.document_element().remove_child(r);
      }
      r = dalsi;
    }
    relsText = xmlText(rels);
  }

  const fs::path docasny = soubor.parent_path() / (soubor.filename().string() + ".~zapis");
  std::error_code ec;
  fs::remove(docasny, ec);
  // Every part is deflated as libzip writes it, through one deflate state.
  const auto balic = std::make_unique<TBalic>();
  int chyba = 0;
  zip_t* z = zip_open(docasny.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &chyba);
  if (z == nullptr) throw ESesit("Sešit \"" + soubor.string() + "\" nelze zapsat.");
  bool ok = true;
  // The worksheet's text: with rows in the scratch file, in pieces from memory and from the file.
  auto zdrojListu = std::make_unique<TZdrojCasti>(*balic, d.Bloky.empty() ? -1 : ::fileno(d.Odklad));
  if (!d.Bloky.empty()) {
    zdrojListu->Pridej(hlava);
    auto blok = d.Bloky.begin();
    for (auto& [cislo, text] : d.Odlozene) {
      for (; blok != d.Bloky.end() && blok->first < cislo; ++blok) zdrojListu->Pridej(blok->second.Pozice, blok->second.Delka);
      zdrojListu->Pridej(text);
    }
    for (; blok != d.Bloky.end(); ++blok) zdrojListu->Pridej(blok->second.Pozice, blok->second.Delka);
    zdrojListu->Pridej(pata);
  } else if (!d.Odlozene.empty()) {
    zdrojListu->Pridej(hlava);
    for (auto& [cislo, text] : d.Odlozene) zdrojListu->Pridej(text);
    zdrojListu->Pridej(pata);
  }
  for (const std::string& k : list.Kusy) zdrojListu->Pridej(k);
  for (const std::string& jmeno : poradi) {
    if (vynechane.count(jmeno) != 0) continue;
    std::unique_ptr<TZdrojCasti> zdroj;
    if (jmeno == d.CastListu) {
      zdroj = std::move(zdrojListu);
    } else {
      auto it = zmenene.find(jmeno);
      const std::string* obsah = nullptr;
      if (it != zmenene.end()) {
        obsah = &it->second;
      } else if (auto puvodni = d.Casti.find(jmeno); puvodni != d.Casti.end()) {
        obsah = &puvodni->second;
      } else {
        obsah = &zmenene[jmeno];
      }
      zdroj = std::make_unique<TZdrojCasti>(*balic, -1);
      zdroj->Pridej(*obsah);
    }
    zip_source_t* src = zdroj == nullptr ? nullptr : zip_source_function(z, &TZdrojCasti::Prikaz, zdroj.get());
    if (src != nullptr) zdroj.release();   // the source frees it
    const zip_int64_t index = src == nullptr ? -1 : zip_file_add(z, jmeno.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      if (src != nullptr) zip_source_free(src);
      ok = false;
      break;
    }
    if (zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) != 0) {
      ok = false;
      break;
    }
  }
  if (!ok || zip_close(z) != 0) {
    // The system's error, when it was the system that refused the write.
    zip_error_t* ze = zip_get_error(z);
    const std::error_code kod = zip_error_system_type(ze) == ZIP_ET_SYS
                                    ? std::error_code(zip_error_code_system(ze), std::generic_category())
                                    : std::error_code();
    zip_discard(z);
    fs::remove(docasny, ec);
    throw ESesit("Sešit \"" + soubor.string() + "\" nelze zapsat.", kod);
  }
  fs::rename(docasny, soubor, ec);
  if (ec) {
    const std::error_code kod = ec;
    fs::remove(docasny, ec);
    throw ESesit("Sešit \"" + soubor.string() + "\" nelze uložit.", kod);
  }
  d.Soubor = soubor;
}

}  // namespace dozizi::sheet
