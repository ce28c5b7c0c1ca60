// The demo's pallet labels: the standard pallet model prints label layout 1, whose query (in the library's
// SQL) gives the pallet, its product and the day it was opened, and whose template is a small ZPL label.
// The open purchase of company 1 is palletised by that model, so its pallet dialog prints straight away on
// the data folder's label printer.
#include "server/DemoData.h"
#include "server/Fixture.h"

namespace vornu::server {

void FillDemoPallets(Fixture& fx) {
    fx.Row("VORNU_VEN.LAYOUT_EXP",
           {{"ID_LAYOUT_EXP", 1},
            {"DESCRICAO", "ETIQUETA PALLET 100X150"},
            {"NOVO_LAYOUT", 1},
            {"SQL", "select p.id_pallet, pr.codigo_produto, pr.descricao produto,\n"
                    "       to_char(p.data_abertura, 'dd/mm/yyyy hh24:mi') abertura, p.quantidade_padrao caixas\n"
                    "  from vornu_pcp.pallet p, vornu_ven.produto pr\n"
                    " where pr.sequencial_produto = p.sequencial_produto\n"
                    "   and p.id_pallet = :id_pallet"},
            {"LAYOUT_ETIQUETA", "^XA\n"
                                "^FO40,40^A0N,40,40^FDPALLET <<ID_PALLET>>^FS\n"
                                "^FO40,100^A0N,30,30^FD<<CODIGO_PRODUTO>> - <<PRODUTO>>^FS\n"
                                "^FO40,150^A0N,30,30^FDCAIXAS: <<CAIXAS>>  ABERTURA: <<ABERTURA>>^FS\n"
                                "^FO40,210^BY3^BCN,120,Y,N,N^FD<<ID_PALLET>>^FS\n"
                                "^XZ"}});
    fx.Scalar("UPDATE VORNU_PCP.MODELO_PALLET SET ID_LAYOUT_PALLET = 1 WHERE ID_MODELO_PALLET = 1");
    fx.Scalar("UPDATE VORNU_VEN.RECEPCAO_PRODUTO SET PALETIZAR = 1, TIPO_PALLET = 'M', ID_MODELO_PALLET = 1 "
              "WHERE ID_RECEPCAO_PRODUTO = 1");
}

} // namespace vornu::server
