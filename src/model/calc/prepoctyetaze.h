// prepoctyetaze.h — one storey's stocks and site indexes recomputed from its own values.
#pragma once

namespace dozizi::model {

class TEtaz;
class TPorostniSkupina;

// Stocks from the table stock, share and stocking: the table stock recomputed unless entered by hand,
// then the stock per hectare and the total stock of the group's area.
void ZasobyZeZastAZakm(TEtaz& e);
// Site indexes that differ from the computed ones are replaced; a hand-entered one turns yellow.
void OpravBonity(TEtaz& e);
// The storey's stocking as it computes it.
void DoplnPocitaneZakmeneniInt(TEtaz& e);
// Stock per hectare, thinning volume per hectare and total stock from the control values.
void SrovnejDR_ZAS_HAaN_ObjemHaTV(TEtaz& e);
// Felling-map areas into the group's intervention areas (by Proc_P0135), then its felling volumes
// (by ProcTO_P0135) under bark.
void VlozPlochyZasahu_P0135(TPorostniSkupina& s);
void vlozKubikyTO_P0135(TPorostniSkupina& s);

}  // namespace dozizi::model
