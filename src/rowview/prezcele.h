// prezcele.h — TLHCPrezCele, the row view: the current row of one forest unit as one flat record of
// named columns.
//
// The unit header keeps a current element in every set of its tree; the view shows the columns of
// all of them side by side, the header's own columns and a few computed ones. Every column is a
// published property of the view, so conditions, reports, cursor rules and passes read and write it
// by name (case ignored). The view holds nothing but its two references: every access walks the
// header's current path anew.
//
// Design notes:
//  (1) The columns are one table (sloupce.h): name, level, access, type and the property of the level
//      element it reaches. The metaclass is registered from that table; the target property is looked
//      up once, at registration, so a read walks the current path and calls one accessor: no name is
//      built or looked up per read.
//  (2) Reaching the element of a level: writes and unguarded reads take the create-when-missing path
//      of the header (…Vzdy), which adds "Vzdy" elements where the path has none; reads of species,
//      damage and afdurureztion rows take the guarded path (…kdyzJe) and give the column's empty
//      value when there is no element. Header columns read the header and create nothing.
//  (3) Other column groups (commands, checks, switches) register into the same class through
//      PridejSkupinuSloupcu before the metaclass is first used.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/obecnylesniprvek.h"

namespace dozizi::framework {
class TElement;
template <class C>
class TClassBuilder;
}  // namespace dozizi::framework

namespace dozizi::model {
class TLHC;
}

namespace dozizi::rowview {

class TLHCPrezCele : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TLHCPrezCele, model::TObecnyLesniPrvek)

 public:
  TLHCPrezCele();

  // The header whose current path the view shows (not owned); users set it before any column.
  model::TLHC* LHCpc = nullptr;
  // The approved-stands summary set (not owned); read only by ZkrUznDr through its ZkrUznanychDrevin.
  framework::TElement* UznanePorostyMNpc = nullptr;

  // The bark-beetle year, shared by all views.
  static std::int32_t RokKurovce;

  // For every row of the current compartment where the condition holds, writes the column from the
  // text. A column that is no property or is read-only changes nothing. A text that is not empty and
  // not a number, given for a number column, is refused ("Error filling property …") before any row
  // is visited. A text that does not parse raises the condition language's syntax error.
  void ZmenHodnotyPodlePodminek(const std::string& PodminHS, const std::string& JmenoProperty,
                                const std::string& AStringProperty);

  // Registers a further group of columns; call before the class is first used (start-up).
  using TRegistraceSloupcu = std::function<void(framework::TClassBuilder<TLHCPrezCele>&)>;
  static void PridejSkupinuSloupcu(TRegistraceSloupcu registrace);
};

}  // namespace dozizi::rowview
