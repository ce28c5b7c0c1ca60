#include "receiving/EtiquetaPallet.h"

#include "platform/core/Exceptions.h"
#include "platform/textprint/PrinterService.h"
#include "platform/textprint/PrinterTextFile.h"

#include <QString>

namespace vornu::receiving {

namespace {

// The characters that start a label printer command: ZPL's format (^) and control (~) prefixes, and any
// other character the template itself makes a prefix with ^CC, ~CC, ^CT or ~CT.
QString PrefixosDeComando(const QString& modelo) {
    QString prefixos = QStringLiteral("^~");
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (qsizetype i = 0; i + 3 < modelo.size(); ++i) {
            const QString comando = modelo.mid(i + 1, 2).toUpper();
            if (prefixos.contains(modelo[i]) && (comando == QLatin1String("CC") || comando == QLatin1String("CT")) &&
                !prefixos.contains(modelo[i + 3])) {
                prefixos += modelo[i + 3];
                mudou = true;
            }
        }
    }
    return prefixos;
}

// A column's text goes on the label as text: a command prefix or a control character (C0, DEL, C1) in it
// would have the printer run what someone typed into a description, so each becomes a blank.
QString ComoTexto(QString valor, const QString& prefixos) {
    for (QChar& c : valor) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || prefixos.contains(c)) c = QLatin1Char(' ');
    }
    return valor;
}

} // namespace

std::string PreencheEtiqueta(std::string modelo, const std::vector<ColunaEtiqueta>& colunas) {
    QString texto = QString::fromStdString(modelo);
    const QString prefixos = PrefixosDeComando(texto);
    for (const auto& [nome, valor] : colunas) {
        const QString marcador = QStringLiteral("<<") + QString::fromStdString(nome) + QStringLiteral(">>");
        texto.replace(marcador, valor ? ComoTexto(QString::fromStdString(*valor), prefixos) : QString(), Qt::CaseInsensitive);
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
