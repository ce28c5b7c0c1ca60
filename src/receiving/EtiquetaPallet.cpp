#include "receiving/EtiquetaPallet.h"

#include "platform/core/Exceptions.h"
#include "platform/textprint/PrinterService.h"
#include "platform/textprint/PrinterTextFile.h"

#include <QString>

namespace vornu::receiving {

std::string PreencheEtiqueta(std::string modelo, const std::vector<ColunaEtiqueta>& colunas) {
    QString texto = QString::fromStdString(modelo);
    for (const auto& [nome, valor] : colunas) {
        const QString marcador = QStringLiteral("<<") + QString::fromStdString(nome) + QStringLiteral(">>");
        texto.replace(marcador, valor ? QString::fromStdString(*valor) : QString(), Qt::CaseInsensitive);
    }
    return texto.toStdString();
}

void EnviaImpressora(const std::string& Impressora, const std::string& Texto) {
    textprint::Printers().SetCurrentPrinter(Impressora);
    textprint::PrinterTextFile arquivo("etiqueta");
    try {
        arquivo.Open();
    } catch (const std::exception&) {
        throw GeneralError("Problemas ao abrir a porta da impressora !");
    }
    try {
        arquivo.WriteLine(Texto);
    } catch (const std::exception&) {
        // The job is still ended, so the printer is not left waiting for the rest of it.
        try {
            arquivo.Close();
        } catch (const std::exception&) {
        }
        throw GeneralError("Problemas ao enviar dados para a impressora !");
    }
    try {
        arquivo.Close();
    } catch (const std::exception&) {
        throw GeneralError("Problemas ao fechar a conexão com a impressora !");
    }
}

} // namespace vornu::receiving
