// urovnefwd.h — the names of the level classes of a forest unit and their sets, for headers that only
// pass them by reference or pointer.
#pragma once

namespace dozizi::model {

class TLHC;
class TRadekLHEvidence;
class TRadekLHEvidenceMN;
class TOddeleni;
class TOddeleniMN;
class TMajitel;
class TMajitelMN;
class Tmajetky;
class TDilec;
class TDilecMN;
class TPorost;
class TPorostMN;
class TPorostniSkupina;
class TPorostniSkupinaMN;
class TLesniPlosnyPrvek;
class TCastParcely;
class TCastParcelyMN;
class TBezlesi;
class TBezlesiMN;
class TJinyPozemek;
class TJinyPozemekMN;
class TOstatni;
class TOstatniMN;
class TEtaz;
class TEtazMN;
class TDrevina;
class TDrevinaMN;
class TZalesneni;
class TZalesneniMN;
class TPoskozeni;
class TPoskozeniMN;
class TKategorie1;
class TZvlSt;
class TOrg_Uroven;
class TNasobny_LongIntMN;
class TNasobny_VlastnikMN;

}  // namespace dozizi::model
