// registrace_p.h — private to the level classes: how a class registers its stored table and its
// computed properties with its metaclass. Included only by the .cpp files of this folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/classinfo.h"
#include "framework/propaccess.h"
#include "model/levels/lesniprvek.h"
#include "platform/sys/text.h"

namespace dozizi::model::detail {

// A stored field whose write runs a setter (the key setters).
struct TSetr {
  const char* Jmeno;   // the field's own name
  void (*PisS)(TLesniPrvek&, const std::string&) = nullptr;
  void (*PisI)(TLesniPrvek&, std::int64_t) = nullptr;
  void (*PisR)(TLesniPrvek&, double) = nullptr;
};

// The body of a computed property (the sides it has).
struct TTelo {
  const char* Jmeno;
  std::string (*CtiS)(TLesniPrvek&) = nullptr;
  std::int64_t (*CtiI)(TLesniPrvek&) = nullptr;
  double (*CtiR)(TLesniPrvek&) = nullptr;
  void (*PisS)(TLesniPrvek&, const std::string&) = nullptr;
  void (*PisI)(TLesniPrvek&, std::int64_t) = nullptr;
  void (*PisR)(TLesniPrvek&, double) = nullptr;
  // A stored name (or alias) read or written through this body instead of the plain value.
  bool NadUlozenym = false;
};

// The bodies of the accessor files (exchange texts, area sums, codes and names) for the class named
// trida. A body marked NadUlozenym replaces the plain read or write of a stored name.
std::vector<TTelo> DalsiTela(const char* trida);
// The bodies of the calculations (model/calc) for the class named trida; they win over every other
// body of the same name.
const std::vector<TTelo>& TelaVypoctu(const char* trida);

enum TDruhV { kText, kInt, kReal, kBool, kObj };
enum TStrana { kCti, kPis, kObe };
struct TRadekV {
  const char* Trida;
  const char* Jmeno;
  TDruhV Druh;
  TStrana Strana;
  const char* Typ;
  bool ZapisUklada;
};

// Notes a computed property registered without any body (no code and no stored value behind it).
void ZaznamenejBezTela(const char* trida, const std::string& jmeno);

// The computed properties of the class, in declaration order.
std::vector<const TRadekV*> VypocteneTridy(const char* trida);
// The stored name behind an exchange or store form (LHC_KOD_XML → LHC_KOD), empty when none.
std::string ZakladniJmeno(const std::string& jmeno, const TRozlozeni& r);

// Registers the own stored fields of layout r: every name of a field, in table order; the aliases are
// not stored. Names registered are appended to jmena.
template <class C>
void PridejUlozene(framework::TClassBuilder<C>& b, const TRozlozeni& r, const std::vector<TSetr>& setry,
                   std::vector<std::string>& jmena, const std::vector<TTelo>& nad = {}) {
  for (std::size_t i = 0; i < r.Pole().size(); ++i) {
    const TPole& p = r.Pole()[i];
    const int slot = r.Slot(static_cast<int>(i));
    const std::vector<std::string> names = TRozlozeni::Jmena(p);
    const TSetr* setr = nullptr;
    for (const TSetr& s : setry)
      if (names[0] == s.Jmeno) setr = &s;
    for (std::size_t j = 0; j < names.size(); ++j) {
      const std::string& n = names[j];
      const TTelo* t = nullptr;
      for (const TTelo& x : nad)
        if (x.NadUlozenym && n == x.Jmeno) t = &x;
      switch (p.Druh) {
        case TDruhPole::Cele: {
          auto pis = (t && t->PisI) ? t->PisI : (setr ? setr->PisI : nullptr);
          auto cti = t ? t->CtiI : nullptr;
          b.Integer(n, [slot, cti](C& e) -> std::int64_t { return cti ? cti(e) : e.HodI(slot); },
                    [slot, pis](C& e, std::int64_t v) {
                      if (pis) pis(e, v);
                      else e.NastavI(slot, static_cast<std::int32_t>(v));
                    });
          break;
        }
        case TDruhPole::Logicke:
          b.Boolean(n, [slot](C& e) { return e.HodI(slot) != 0; },
                    [slot](C& e, std::int64_t v) { e.NastavI(slot, v != 0 ? 1 : 0); });
          break;
        case TDruhPole::Realne: {
          auto pis = (t && t->PisR) ? t->PisR : (setr ? setr->PisR : nullptr);
          auto cti = t ? t->CtiR : nullptr;
          b.Float(n, [slot, cti](C& e) { return cti ? cti(e) : e.HodR(slot); },
                  [slot, pis](C& e, double v) {
                    if (pis) pis(e, v);
                    else e.NastavR(slot, v);
                  });
          break;
        }
        case TDruhPole::Text: {
          auto pis = (t && t->PisS) ? t->PisS : (setr ? setr->PisS : nullptr);
          auto cti = t ? t->CtiS : nullptr;
          b.String(n, [slot, cti](C& e) -> std::string { return cti ? cti(e) : e.HodS(slot); },
                   [slot, pis](C& e, const std::string& v) {
                     if (pis) pis(e, v);
                     else e.NastavS(slot, v);
                   });
          break;
        }
      }
      if (j > 0) b.Stored(false);
      jmena.push_back(n);
    }
  }
}

// Registers the computed properties of the class named trida that are not registered yet: the bodies
// given, else the stored value behind an exchange or store form, else an empty body (its sides only).
// Class-typed ones go to objekt, which answers whether it registered the property.
template <class C, class O>
void PridejVypoctene(framework::TClassBuilder<C>& b, const char* trida, const TRozlozeni& r,
                     const std::vector<TTelo>& tela, std::vector<std::string>& jmena, O&& objekt) {
  const framework::TMetaClass& predek = C::inherited::ClassInfo();
  for (const TRadekV* v : VypocteneTridy(trida)) {
    const std::string n = v->Jmeno;
    bool uz = predek.FindProperty(n) != nullptr;
    for (const std::string& j : jmena) uz = uz || sys::SameTextAscii(j, n);
    if (uz) continue;
    if (v->Druh == kObj) {
      if (objekt(b, *v)) {
        b.Stored(false);
        jmena.push_back(n);
      }
      continue;
    }
    // Each side from the last body that has it.
    TTelo spojene{.Jmeno = v->Jmeno};
    const TTelo* t = nullptr;
    for (const TTelo& x : tela) {
      if (n != x.Jmeno) continue;
      t = &spojene;
      if (x.CtiS) spojene.CtiS = x.CtiS;
      if (x.CtiI) spojene.CtiI = x.CtiI;
      if (x.CtiR) spojene.CtiR = x.CtiR;
      if (x.PisS) spojene.PisS = x.PisS;
      if (x.PisI) spojene.PisI = x.PisI;
      if (x.PisR) spojene.PisR = x.PisR;
    }
    const std::string zaklad = t ? std::string() : ZakladniJmeno(n, r);
    if (!t && zaklad.empty()) ZaznamenejBezTela(trida, n);
    const bool cti = v->Strana != kPis;
    const bool pis = v->Strana != kCti;
    // Reads and writes of the stored value behind the name, through its text form.
    auto ctiText = [zaklad](C& e) { return framework::GetPropTextByName(&e, zaklad); };
    auto pisText = [zaklad](C& e, const std::string& s) { framework::SetPropTextByName(&e, zaklad, s); };
    switch (v->Druh) {
      case kText: {
        auto cs = t ? t->CtiS : nullptr;
        auto ps = t ? t->PisS : nullptr;
        std::function<std::string(C&)> g;
        std::function<void(C&, const std::string&)> s;
        if (cti) g = cs ? std::function<std::string(C&)>([cs](C& e) { return cs(e); })
                        : (zaklad.empty() ? std::function<std::string(C&)>([](C&) { return std::string(); })
                                          : std::function<std::string(C&)>(ctiText));
        if (pis) s = ps ? std::function<void(C&, const std::string&)>([ps](C& e, const std::string& x) { ps(e, x); })
                        : (zaklad.empty() ? std::function<void(C&, const std::string&)>([](C&, const std::string&) {})
                                          : std::function<void(C&, const std::string&)>(pisText));
        if (g && s) b.String(n, g, s);
        else if (g) b.String(n, g, nullptr);
        else b.String(n, nullptr, s);
        break;
      }
      case kInt:
      case kBool: {
        auto ci = t ? t->CtiI : nullptr;
        auto pi = t ? t->PisI : nullptr;
        std::function<std::int64_t(C&)> g;
        std::function<void(C&, std::int64_t)> s;
        if (cti) {
          if (ci) g = [ci](C& e) { return ci(e); };
          else if (!zaklad.empty()) g = [ctiText, boolean = v->Druh == kBool](C& e) -> std::int64_t {
            const std::string x = ctiText(e);
            if (boolean) return x == "True" ? 1 : 0;
            try { return std::stoll(x); } catch (...) { return 0; }
          };
          else g = [](C&) -> std::int64_t { return 0; };
        }
        if (pis) {
          if (pi) s = [pi](C& e, std::int64_t x) { pi(e, x); };
          else if (!zaklad.empty()) s = [pisText](C& e, std::int64_t x) { pisText(e, std::to_string(x)); };
          else s = [](C&, std::int64_t) {};
        }
        if (v->Druh == kBool) {
          if (g && s) b.Boolean(n, g, s);
          else if (g) b.Boolean(n, g, nullptr);
          else b.Boolean(n, nullptr, s);
        } else {
          if (g && s) b.Integer(n, g, s);
          else if (g) b.Integer(n, g, nullptr);
          else b.Integer(n, nullptr, s);
        }
        break;
      }
      case kReal: {
        auto cr = t ? t->CtiR : nullptr;
        auto pr = t ? t->PisR : nullptr;
        std::function<double(C&)> g;
        std::function<void(C&, double)> s;
        if (cti) {
          if (cr) g = [cr](C& e) { return cr(e); };
          else if (!zaklad.empty()) g = [zaklad](C& e) {
            const framework::TPropInfo* p = e.GetClass().FindProperty(zaklad);
            return (p && p->GetFloat) ? p->GetFloat(e) : 0.0;
          };
          else g = [](C&) { return 0.0; };
        }
        if (pis) {
          if (pr) s = [pr](C& e, double x) { pr(e, x); };
          else if (!zaklad.empty()) s = [zaklad](C& e, double x) {
            const framework::TPropInfo* p = e.GetClass().FindProperty(zaklad);
            if (p && p->SetFloat) p->SetFloat(e, x);
          };
          else s = [](C&, double) {};
        }
        if (g && s) b.Float(n, g, s);
        else if (g) b.Float(n, g, nullptr);
        else b.Float(n, nullptr, s);
        break;
      }
      case kObj: break;
    }
    b.Stored(false);
    jmena.push_back(n);
  }
}

}  // namespace dozizi::model::detail
