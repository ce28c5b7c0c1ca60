/*
 * Turns a document into printer bytes and hands them to the printer service. Each page becomes a
 * character grid, whose runs are written left to right, either positioned and styled by ESC/P
 * codes or padded with blanks. The style last sent is carried across runs, lines and pages, so a
 * code goes out only where something changes. Characters that don't fit the encoding are gathered
 * as warnings and don't stop the job.
 */
#include "platform/textprint/RawJob.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "platform/textprint/PrinterService.h"
#include "platform/textprint/TextEncoding.h"
#include "platform/textprint/TextGrid.h"

#include <cmath>
#include <cstdlib>

namespace vornu::textprint {

namespace {

constexpr char kEsc = '\x1B';

// ESC/P codes of the settings and flags (the table in TextPrintStyle.h).
std::string PitchCodes(TStyleSet pitchFlag)
{
    // Exactly one pitch flag is expected; a set with none of these four falls to the default
    // branch.
    switch (pitchFlag) {
    case style::kPitch12: return {kEsc, 'M', '\x12'};
    case style::kPitch17: return {kEsc, 'P', '\x0F'};
    case style::kPitch20: return {kEsc, 'M', '\x0F'};
    case style::kPitch15: return {kEsc, 'g', '\x12'};
    default: return {kEsc, 'P', '\x12'};
    }
}

// Gives the codes that lead from one style set to another, touching only the faces that differ:
// from bold to bold with underline yields just the underline code. Pitch is left to PitchCodes.
std::string FaceCodes(TStyleSet from, TStyleSet to)
{
    struct Face { TStyleSet flag; std::string on, off; };
    // Strings are built from character lists because the underline-off code ends in a zero byte,
    // which a plain literal would lose.
    static const Face faces[] = {
        {style::kItalic, {kEsc, '4'}, {kEsc, '5'}},
        {style::kUnderline, {kEsc, '-', '\x01'}, {kEsc, '-', '\x00'}},
        {style::kDoubleStrike, {kEsc, 'G'}, {kEsc, 'H'}},
        {style::kBold, {kEsc, 'E'}, {kEsc, 'F'}},
    };
    std::string out;
    for (const Face& f : faces)
        if ((from & f.flag) != (to & f.flag))
            out += (to & f.flag) != 0 ? f.on : f.off;
    return out;
}

// Absolute horizontal position in 1/60 inch from the left margin, where the column lies on the grid of
// the default pitch.
std::string PositionCode(int coluna, int cpi)
{
    // Column 81 at 10 cpi gives 80 * 60 / 10 = 480 units, sent low byte first as 0xE0, 0x01. Where
    // the division isn't whole, it rounds: column 2 at 17 cpi is 3.53, so 4.
    const int units = static_cast<int>(std::lround((coluna - 1) * 60.0 / cpi));
    return {kEsc, '$', static_cast<char>(units & 0xFF), static_cast<char>((units >> 8) & 0xFF)};
}

std::string Prefix(const TTextSettings& s)
{
    // ESC 6: the bytes 128 to 159 are characters (the euro sign and the quotes of Windows-1252), not codes.
    std::string out = {kEsc, '@', kEsc, '6'};
    out += LinesPerInchOfCode(s.TamanhoQteLPP) == 8 ? std::string{kEsc, '0'} : std::string{kEsc, '2'};
    // The length travels in one byte; outside 1 to 127 no length code is sent.
    if (s.TamanhoQteLinhas >= 1 && s.TamanhoQteLinhas <= 127)
        out += std::string{kEsc, 'C', static_cast<char>(s.TamanhoQteLinhas)};
    out += PitchCodes(DefaultStyleSet(s.FonteTamanhoPadrao));
    return out;
}

} // namespace

ControlPrefix ControlPrefixSetting()
{
    const char* value = std::getenv("VORNU_PRINTER_CONTROL");
    const std::string text = value != nullptr ? utf8::LowerAscii(utf8::Trim(value)) : std::string();
    if (text.empty() || text == "none")
        return ControlPrefix::None;
    if (text == "escp")
        return ControlPrefix::EscP;
    // value can't be null here: null gives an empty text, which has already returned.
    throw GeneralError("VORNU_PRINTER_CONTROL deve ser \"none\" ou \"escp\", não \"" + std::string(value) + "\".");
}

RawJob BuildRawJob(const TTextDocument& doc, const RawJobOptions& options)
{
    TextEncoder encoder(options.encoding);
    const bool escp = options.prefix == ControlPrefix::EscP;
    const int cpi = PitchOfCode(doc.settings.FonteTamanhoPadrao);
    const TStyleSet defaultSet = DefaultStyleSet(doc.settings.FonteTamanhoPadrao);
    RawJob job;
    if (escp)
        job.bytes += Prefix(doc.settings);
    // Starts at the default set because the prefix has just selected its pitch after a reset.
    TStyleSet state = defaultSet;   // what the printer prints with now
    int pageNumber = 0;
    for (const TTextPage& page : doc.pages) {
        ++pageNumber;
        const TTextGrid grid(page, doc.settings.TamanhoQteLinhas);
        // A page without ink gives 0, so it adds only its form feed.
        const int last = grid.LastInkedLine();
        for (int line = 1; line <= last; ++line) {
            bool lost = false;
            int at = 1;   // the column the plain text has reached
            for (const TGridRun& run : grid.Runs(line)) {
                if (escp) {
                    // Every run is placed on the default pitch's columns, even one printed in
                    // another pitch, so columns stay aligned whatever widths came before.
                    job.bytes += PositionCode(run.coluna, cpi);
                    if (PitchFlagOf(run.estilo) != PitchFlagOf(state))
                        job.bytes += PitchCodes(PitchFlagOf(run.estilo));
                    job.bytes += FaceCodes(state, run.estilo);
                    state = run.estilo;
                } else {
                    // With "ab" at column 3 and the next run at column 8, this adds 2 blanks,
                    // moves to column 5, then adds 3. Runs never overlap, so the difference can't
                    // be negative.
                    job.bytes.append(static_cast<std::size_t>(run.coluna - at), ' ');
                }
                // Append must run for every character, so the results are joined with |=, which
                // doesn't stop at the first loss as || would.
                for (char32_t ch : run.texto)
                    lost |= !encoder.Append(ch, job.bytes);
                at = run.coluna + static_cast<int>(run.texto.size());
            }
            if (lost)
                job.warnings.push_back("Página " + std::to_string(pageNumber) + ", linha " + std::to_string(line)
                                       + ": caractere sem representação em " + options.encoding
                                       + " impresso como \"?\".");
            job.bytes += "\r\n";
        }
        job.bytes += '\f';
    }
    // Switches back what the last run left on, so its style doesn't carry past the end of the job.
    if (escp && state != defaultSet) {
        job.bytes += FaceCodes(state, defaultSet);
        if (PitchFlagOf(state) != PitchFlagOf(defaultSet))
            job.bytes += PitchCodes(PitchFlagOf(defaultSet));
    }
    return job;
}

std::vector<std::string> SendToPrinter(const TTextDocument& doc, const std::string& printer, const RawJobOptions& options)
{
    PrinterService& service = PrinterService::Instance();
    // Checked before building, so an unknown printer is reported ahead of an unknown encoding.
    if (!service.HasPrinter(printer))
        throw GeneralError("Impressora não encontrada: " + printer);
    RawJob job = BuildRawJob(doc, options);
    service.SendRawJob(printer, options.title, job.bytes);
    // A member of a local isn't moved on return by itself; without std::move the list would be
    // copied.
    return std::move(job.warnings);
}

} // namespace vornu::textprint
