#pragma once
// The host's issuing forms, as host and add-on share them. The host creates a form, opens its queries on
// its own connection ("Data_Base"), fills the controls, hands it the text-print components with a report
// open, and calls a print export with the address of its form variable. The print routines read the
// members by name, write the running values back, and print through RDprint1 or RDprint2. Neither side
// holds a window here: the host's window (if any) copies its controls into these members.
//
// Initial texts are those the host's form is designed with.
#include "printing/common/FormControls.h"
#include "platform/db/Query.h"

#include <string>
#include <vector>

namespace vornu::textprint {
class TRDprint;
}

namespace vornu::printing {

// What both issuing forms are to the export wiring: an object that names its class, so an export can
// refuse the other form class before it touches a member.
class TFormularioEmissao {
public:
    virtual ~TFormularioEmissao() = default;
    virtual const char* ClassName() const = 0;
    // The value controls, in the form's order, for the host to list and set them by name.
    virtual std::vector<TFormControl*> Controls() = 0;
    // The form's queries, for whatever reads one of them by name (the print cells, the host's listing).
    virtual std::vector<db::TQuery*> Queries() = 0;
    TFormControl* FindControl(const std::string& name);
    db::TQuery* FindQuery(const std::string& name);

protected:
    TFormularioEmissao() = default;
    TFormularioEmissao(const TFormularioEmissao&) = delete;
    TFormularioEmissao& operator=(const TFormularioEmissao&) = delete;
};

// Item indexes of the document-kind radio group.
inline constexpr int kGuiaDeTransito = 0;
inline constexpr int kCertificadoSanitario = 1;
inline constexpr int kCertificadoAdicional = 2;

// The regular issuing form of every guide and certificate export but the two stand-alone ones.
class TF_CertificadoInspecao : public TFormularioEmissao {
public:
    static constexpr const char* kClassName = "TF_CertificadoInspecao";
    const char* ClassName() const override { return kClassName; }
    std::vector<TFormControl*> Controls() override;
    std::vector<db::TQuery*> Queries() override;

    TF_CertificadoInspecao();
    ~TF_CertificadoInspecao() override;

    // Queries: opened (or given their statement) by the host.
    db::TQuery Q_Empresa{"Q_Empresa"};                       // CIDADE, NOME_EMPRESA
    db::TQuery Q_Itens{"Q_Itens"};                           // one row per printed product line
    db::TQuery Q_Pedidos{"Q_Pedidos"};                       // SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO
    db::TQuery Q_Verifica_Imprime_Dados{"Q_Verifica_Imprime_Dados"}; // IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA
    db::TQuery Q_SIF{"Q_SIF"};                               // SIF; the page frames close and reopen it

    // The text-print components; the host owns them and opens the report before the call.
    textprint::TRDprint* RDprint1 = nullptr;
    textprint::TRDprint* RDprint2 = nullptr;

    TMultiSelectGrid DBGrid2{"DBGrid2", Q_Pedidos};
    TRadioGroup AdrockRadioGroup1{"AdrockRadioGroup1",
                                  {"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"},
                                  kCertificadoSanitario};
    TEdit edSerie{"edSerie"};
    TEdit edGrau2{"edGrau2", "GRAUS"};
    TNumEdit edVias{"edVias", 0};
    TEdit edGrau1{"edGrau1", "0"};
    TEdit edit_notas{"edit_notas"};
    TEdit edit_consignatario{"edit_consignatario"};
    TEdit edit_destino{"edit_destino"};
    TCheckBox CheckBox1{"CheckBox1", "Imprime Data de Validade", true};
    TTimeEdit AdrockDateTimeEdit3{"AdrockDateTimeEdit3"};
    TEdit edtPontoEmbarque{"edtPontoEmbarque"};
    TEdit edtMarca{"edtMarca"};
    TEdit edtEstabelecimentoOrigem{"edtEstabelecimentoOrigem"};
    TEdit edtRemetente{"edtRemetente"};
    TEdit edtEmbarcador{"edtEmbarcador"};
    TCheckBox CheckBox2{"CheckBox2", "Com Desdobramento de Transferência", false};
    TEdit EdtSIF{"EdtSIF"};
    // Shows the certificate observation of the current order; the host keeps it in step with Q_Pedidos.
    TMemo ObsComplementar{"ObsComplementar"};
    TMemo Memo1{"Memo1"};                                    // "Observações Corpo"
    TEdit edObsGeral{"edObsGeral"};                          // "Observação Geral", upper case
    TEdit edit_embarcador{"edit_embarcador"};
    TEdit edit_remetente{"edit_remetente"};
    TDateEdit edit_data_emissao{"edit_data_emissao"};

    // Plain members.
    int ColunaInicial = 0;
    bool Diversos = false;
    bool DiversosVerificado = false;
    std::string ConsignatarioReferencia;
    std::string ConsignatarioAtual;
    std::string DestinoReferencia;
    std::string DestinoAtual;
    double TotalQuantidadePagina = 0;
    double TotalPesoPagina = 0;
    std::string PrimeiroConsignatario;
    std::string PrimeiroDestino;
    double SomaQuantidade = 0;
    double SomaPeso = 0;
    int NumeroDocumento = 0;
    int QuantidadeItens = 0;
    int LayoutAlternativo = 0;
};

// The stand-alone issuing form: the user types the whole document.
class TF_CertificadoInspecaoAvulsa : public TFormularioEmissao {
public:
    static constexpr const char* kClassName = "TF_CertificadoInspecaoAvulsa";
    const char* ClassName() const override { return kClassName; }
    std::vector<TFormControl*> Controls() override;
    std::vector<db::TQuery*> Queries() override;

    TF_CertificadoInspecaoAvulsa();
    ~TF_CertificadoInspecaoAvulsa() override;

    db::TQuery Q_Certificado_Avulsa{"Q_Certificado_Avulsa"}; // DESCRICAO, PESO, VOLUME, NATUREZA
    db::TQuery Q_Empresa{"Q_Empresa"};                       // DESCRICAO_CIDADE
    textprint::TRDprint* RDprint1 = nullptr;

    TEdit Edit1{"Edit1"};                        // "Marca ou Letreiro:"
    TEdit Edit2{"Edit2"};                        // "Consignatário:"
    TEdit Edit3{"Edit3", "PLACA: "};             // "Meio de Transporte:"
    TEdit Edit4{"Edit4"};                        // "Destino:"
    TEdit Edit5{"Edit5", "00:00:00"};            // "Hora de Lacração do veículo:"
    TEdit Edit6{"Edit6"};                        // "Nº dop Lacre:"
    TEdit Edit7{"Edit7", "03"};                  // "Quantidade de via(s):"
    TEdit Edit8{"Edit8"};                        // "Nota Fiscal Nº "
    TEdit Edit9{"Edit9", "1"};                   // "Série"
    TEdit Edit10{"Edit10", "0"};                 // "Graus"
    TEdit Edit11{"Edit11", "GRAUS"};
    TEdit Edit12{"Edit12"};                      // "Ponto de Embarque:"
    TEdit Edit13{"Edit13"};                      // "Remetente:"
    TEdit Edit14{"Edit14"};                      // "Estabelecimento de Origem:"
    TEdit Edit15{"Edit15"};                      // "Embarcador:"
    TMemo Memo1{"Memo1"};                        // "Observação"
    TRadioGroup AdrockRadioGroup1{"AdrockRadioGroup1",
                                  {"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"},
                                  kCertificadoSanitario};
};

} // namespace vornu::printing
