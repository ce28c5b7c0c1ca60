#pragma once
// The field mapping between the receivable-title data and the bank-slip API that takes JSON: for each
// field of the API's slip, the dataset column that supplies it and the kind of JSON value; and the field
// names of the API's payee, bank-account and agreement records and of its print request. The five
// lists are built when the library loads and destroyed when it unloads.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vornu::services::partners {

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One mapping entry. An empty name means the entry has no dataset column or no API name.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon);
    ~TDeDadosParaJSON();
    TDeDadosParaJSON(const TDeDadosParaJSON&) = delete;
    TDeDadosParaJSON& operator=(const TDeDadosParaJSON&) = delete;

    const std::string& NomeColunaDataSet() const { return nomeColunaDataSet_; }
    void SetNomeColunaDataSet(std::string value) { nomeColunaDataSet_ = std::move(value); }
    const std::string& NomeColunaAPI() const { return nomeColunaAPI_; }
    void SetNomeColunaAPI(std::string value) { nomeColunaAPI_ = std::move(value); }
    TJSONTipoCampo TipoDoCampoJSON() const { return tipoDoCampoJSON_; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { tipoDoCampoJSON_ = value; }

    // Entries alive in the process, so a leak shows.
    static std::size_t LiveCount();

private:
    std::string nomeColunaDataSet_;
    std::string nomeColunaAPI_;
    TJSONTipoCampo tipoDoCampoJSON_;
};

// Pairs of key text and entry, in the order of addition; keys may repeat. The list owns its entries.
class ListaMapeamento {
public:
    ListaMapeamento() = default;
    ~ListaMapeamento();
    ListaMapeamento(const ListaMapeamento&) = delete;
    ListaMapeamento& operator=(const ListaMapeamento&) = delete;

    void Add(std::string key, std::unique_ptr<TDeDadosParaJSON> entry);
    std::size_t Count() const { return pairs_.size(); }
    const std::string& Key(std::size_t i) const { return pairs_.at(i).key; }
    // Null once the entry was destroyed.
    const TDeDadosParaJSON* Entry(std::size_t i) const { return pairs_.at(i).entry.get(); }
    // The first pair whose key equals the text exactly, or null.
    const TDeDadosParaJSON* Find(std::string_view key) const;
    // Destroys every entry, first to last, leaving the pairs with empty slots.
    void DestroyEntries() noexcept;

private:
    struct Pair {
        std::string key;
        std::unique_ptr<TDeDadosParaJSON> entry;
    };
    std::vector<Pair> pairs_;
};

// The five module-level lists (each empty until built and after release).
struct MapeamentosBoleto {
    std::unique_ptr<ListaMapeamento> MapeamentoTitulo;
    std::unique_ptr<ListaMapeamento> MapeamentoTipoImpressao;
    std::unique_ptr<ListaMapeamento> MapeamentoCedente;
    std::unique_ptr<ListaMapeamento> MapeamentoConta;
    std::unique_ptr<ListaMapeamento> MapeamentoConvenio;
};

MapeamentosBoleto& Mapeamentos();

// Builds the five lists in the order of the struct (a list already built is replaced and freed).
void CriarMapeamentosBoleto();
// Destroys one list with its entries and leaves the variable empty; an empty variable is skipped.
void LiberarListaMapeamento(std::unique_ptr<ListaMapeamento>& lista);
// The unload step: releases the five lists in the order they were created.
void LiberarMapeamentosBoleto();

} // namespace vornu::services::partners
