#!/usr/bin/env python3
"""Writes the small Excel 97-2003 workbooks the tests read: a BIFF8 workbook stream inside a compound file,
written record by record.

- amostra.xls: the workbook-reader tests' sample; the same cells as the .xlsx and .ods the tests write
  (tests/platform/spreadsheet/workbook_test.cpp); change them together.
- senha.xls: the sample's first sheet in a workbook that says it is protected by a password (a FILEPASS
  record after the first BOF), for the reader's refusal.
- pequena.xls: a workbook whose stream is under 4096 bytes, kept in the compound file's mini stream (the
  second sheet of the sample, alone).
- rastreados.xls: a traced-rows spreadsheet of the receiving tests; the same rows as their .xlsx and .ods
  (tests/receiving/planilha_arquivos_test.cpp); change them together.
- textos.xls: a file of some 90 KB whose one shared string of 60,000 characters is named by 1,200 cells, so
  its cells hold about 72 MB of text, past what the reader lets a sheet's text grow to.

    python3 make_amostra_xls.py [folder]        (default: the folder of this script)
"""
import datetime
import os
import struct
import sys


def record(kind, payload=b""):
    return struct.pack("<HH", kind, len(payload)) + payload


PROTECTED = False


def bof(dt):
    head = record(0x0809, struct.pack("<HHHHII", 0x0600, dt, 0x0DBB, 0x07CC, 0, 0x06))
    if PROTECTED and dt == 0x0005:
        head += record(0x002F, struct.pack("<H", 1) + bytes(52))   # RC4 encryption header, keys left out
    return head


def unicode_string(text, length_bytes=2):
    """XLUnicodeString: latin-1 when it fits, else UTF-16."""
    try:
        chars, flag = text.encode("latin-1"), 0
    except UnicodeEncodeError:
        chars, flag = text.encode("utf-16-le"), 1
    count = struct.pack("<H" if length_bytes == 2 else "<B", len(text))
    return count + bytes([flag]) + chars


def xf(font, fmt, style):
    kind = 0xFFF5 if style else 0x0000      # style XF (parent 0xFFF) or cell XF (parent 0)
    return record(0x00E0, struct.pack("<HHHBBBBIIH", font, fmt, kind, 0x20, 0, 0, 0, 0, 0, 0x20C0))


def serial(*args):
    moment = datetime.datetime(*args)
    delta = moment - datetime.datetime(1899, 12, 30)
    return delta.days + delta.seconds / 86400.0


# Cell formats: 0 general, 1 date, 2 date and time, 3 general with a fill (formatting only).
XF_GENERAL, XF_DATE, XF_DATETIME, XF_FILLED = 16, 17, 18, 19

strings = []


def sst_index(text):
    if text not in strings:
        strings.append(text)
    return strings.index(text)


def rk(row, col, value):
    return record(0x027E, struct.pack("<HHHI", row, col, XF_GENERAL, ((value << 2) | 2) & 0xFFFFFFFF))


def number(row, col, value, ixfe=XF_GENERAL):
    return record(0x0203, struct.pack("<HHHd", row, col, ixfe, value))


def label(row, col, text):
    return record(0x00FD, struct.pack("<HHHI", row, col, XF_GENERAL, sst_index(text)))


def blank(row, col):
    return record(0x0201, struct.pack("<HHH", row, col, XF_FILLED))


def formula_number(row, col, value, tokens):
    return record(0x0006, struct.pack("<HHHdHI", row, col, XF_GENERAL, value, 0, 0)
                  + struct.pack("<H", len(tokens)) + tokens)


def formula_text(row, col, text, tokens):
    result = bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF])
    return (record(0x0006, struct.pack("<HHH", row, col, XF_GENERAL) + result + struct.pack("<HI", 0, 0)
                   + struct.pack("<H", len(tokens)) + tokens)
            + record(0x0207, unicode_string(text)))


def ref(row, col):          # ptgRef, relative row and column
    return bytes([0x24]) + struct.pack("<HH", row, col | 0xC000)


def ptg_int(value):
    return bytes([0x1E]) + struct.pack("<H", value)


def ptg_str(text):
    return bytes([0x17]) + unicode_string(text, 1)


def dimension(last_row, last_col):
    return record(0x0200, struct.pack("<IIHHH", 0, last_row + 1, 0, last_col + 1, 0))


def first_sheet():
    cells = [label(0, c, t) for c, t in enumerate(["Inteiro", "Decimal", "Data", "Data e hora", "Texto", "Fórmula"])]
    cells += [rk(1, 0, 42), number(1, 1, 3.25), number(1, 2, serial(2024, 3, 5), XF_DATE),
              number(1, 3, serial(2024, 3, 5, 14, 30, 0), XF_DATETIME), label(1, 4, "Ação"),
              formula_number(1, 5, 84.0, ref(1, 0) + ptg_int(2) + bytes([0x05]))]
    cells += [rk(2, 0, -7), number(2, 1, 1234567.891), number(2, 2, serial(2023, 12, 31), XF_DATE),
              number(2, 3, serial(2023, 12, 31, 8, 5, 9), XF_DATETIME), label(2, 4, "  espaço à frente"),
              formula_text(2, 5, "xy", ptg_str("x") + ptg_str("y") + bytes([0x08]))]
    # Row 4 is blank; row 5 holds the last values; rows 6 to 8 are formatted but hold nothing.
    cells += [number(4, 0, 100000.0), number(4, 1, 1.0 / 3.0), label(4, 4, "Última")]
    cells += [blank(r, c) for r in range(5, 8) for c in range(6)]
    return bof(0x0010) + dimension(7, 5) + b"".join(cells) + record(0x000A)


def second_sheet():
    return bof(0x0010) + dimension(19, 0) + label(0, 0, "segunda") + number(19, 0, 99.0) + record(0x000A)


TITULOS = ["SEQUENCIA", "BANDA", "PRODUTO", "SIF", "DATA ABATE", "Espécie", "IDADE", "PH", "Raça", "SEXO", "DIA",
           "Maturação", "Desclassificação Manual"]


def traced_sheet():
    rows = [
        [1, 1, "CX01", None, (2024, 3, 4), "bovino", "ATÉ 24 MESES", 5.8, "NELORE", "m", "SEG", 3, "HEMATOMA"],
        [2, 2, "cx01", 4321, None, None, None, None, None, None, None, None, None],
        [3, None, None, None, (2024, 3, 5, 6, 30, 0), "Vaca", None, 6.25, None, "F", "TER", None, None],
    ]
    cells = [label(0, c, t) for c, t in enumerate(TITULOS)]
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row):
            if value is None:
                continue
            if isinstance(value, str):
                cells.append(label(r, c, value))
            elif isinstance(value, tuple):
                cells.append(number(r, c, serial(*value), XF_DATETIME if len(value) > 3 else XF_DATE))
            elif isinstance(value, int):
                cells.append(rk(r, c, value))
            else:
                cells.append(number(r, c, value))
    return bof(0x0010) + dimension(len(rows), len(TITULOS) - 1) + b"".join(cells) + record(0x000A)


SPLIT = "  espaço à frente"


def shared_strings():
    """The SST record; a string led by blanks, when there is one, goes on in a CONTINUE record after its
    first three characters, the rest in UTF-16, as Excel splits long tables."""
    head = struct.pack("<II", len(strings), len(strings))
    if SPLIT not in strings:
        return record(0x00FC, head + b"".join(unicode_string(s) for s in strings))
    i = strings.index(SPLIT)
    before = b"".join(unicode_string(s) for s in strings[:i])
    after = b"".join(unicode_string(s) for s in strings[i + 1:])
    first = struct.pack("<H", len(SPLIT)) + bytes([0]) + SPLIT[:3].encode("latin-1")
    rest = bytes([1]) + SPLIT[3:].encode("utf-16-le")
    return record(0x00FC, head + before + first) + record(0x003C, rest + after)


LONG_TEXT = "x" * 60000
LONG_TEXT_CELLS = 1200


def long_text_sheet():
    cells = [label(r, 0, LONG_TEXT) for r in range(LONG_TEXT_CELLS)]
    return bof(0x0010) + dimension(LONG_TEXT_CELLS - 1, 0) + b"".join(cells) + record(0x000A)


def long_shared_strings():
    """The SST record of the one long string, cut into CONTINUE records of at most 8,224 bytes as Excel writes
    them; each CONTINUE starts again with the string's flags byte."""
    assert strings == [LONG_TEXT]
    chars = LONG_TEXT.encode("latin-1")
    first = 8224 - 8 - 3
    out = record(0x00FC, struct.pack("<IIH", LONG_TEXT_CELLS, 1, len(LONG_TEXT)) + bytes([0]) + chars[:first])
    for at in range(first, len(chars), 8223):
        out += record(0x003C, bytes([0]) + chars[at:at + 8223])
    return out


def workbook_stream(sheets):
    font = record(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + unicode_string("Arial", 1))
    formats = (record(0x041E, struct.pack("<H", 164) + unicode_string("dd/mm/yyyy"))
               + record(0x041E, struct.pack("<H", 165) + unicode_string("dd/mm/yyyy hh:mm:ss")))
    xfs = b"".join(xf(0, 0, True) for _ in range(16))
    xfs += xf(0, 0, False) + xf(0, 164, False) + xf(0, 165, False) + xf(0, 0, False)
    sst = long_shared_strings() if LONG_TEXT in strings else shared_strings()

    def globals_with(offsets):
        boundsheets = b"".join(record(0x0085, struct.pack("<IBB", off, 0, 0) + unicode_string(name, 1))
                               for off, (name, _) in zip(offsets, sheets))
        return (bof(0x0005) + record(0x0042, struct.pack("<H", 1200)) + record(0x0022, struct.pack("<H", 0))
                + font * 5 + formats + xfs + boundsheets + sst + record(0x000A))

    size = len(globals_with([0] * len(sheets)))
    offsets = []
    for _, body in sheets:
        offsets.append(size)
        size += len(body)
    return globals_with(offsets) + b"".join(body for _, body in sheets)


END, FREE, FATSECT, NOSTREAM = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF


def entry(name, kind, child, start, size):
    """A 128-byte directory entry."""
    encoded = (name + "\0").encode("utf-16-le") if name else b""
    return (encoded.ljust(64, b"\0") + struct.pack("<HBB", len(encoded), kind, 1)
            + struct.pack("<III", NOSTREAM, NOSTREAM, child) + b"\0" * 16 + struct.pack("<I", 0)
            + struct.pack("<QQ", 0, 0) + struct.pack("<IQ", start, size))


def header(fat_sectors, dir_sector, minifat_sector, minifat_sectors, difat):
    return (bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16
            + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
            + struct.pack("<IIIIIIIII", 0, fat_sectors, dir_sector, 0, 4096, minifat_sector, minifat_sectors, END, 0)
            + struct.pack("<109I", *difat))


def compound_file(stream):
    # Big enough for regular sectors (streams under 4096 bytes would go to the mini stream).
    stream = stream + b"\0" * max(0, 4096 - len(stream))
    sector = 512
    data_sectors = (len(stream) + sector - 1) // sector
    fat_sectors = 1
    while data_sectors + 1 + fat_sectors > fat_sectors * 128:
        fat_sectors += 1
    dir_sector = data_sectors
    first_fat = data_sectors + 1
    fat = [i + 1 for i in range(data_sectors - 1)] + [END, END] + [FATSECT] * fat_sectors
    fat += [FREE] * (fat_sectors * 128 - len(fat))
    difat = list(range(first_fat, first_fat + fat_sectors)) + [FREE] * (109 - fat_sectors)
    head = header(fat_sectors, dir_sector, END, 0, difat)

    directory = (entry("Root Entry", 5, 1, END, 0) + entry("Workbook", 2, NOSTREAM, 0, len(stream))
                 + entry("", 0, NOSTREAM, 0, 0) * 2)
    body = stream.ljust(data_sectors * sector, b"\0") + directory + struct.pack("<%dI" % len(fat), *fat)
    return head + body


def compound_file_mini(stream):
    """The stream in the mini stream: 64-byte sectors inside the root entry's own chain."""
    assert len(stream) < 4096
    sector, mini = 512, 64
    mini_sectors = (len(stream) + mini - 1) // mini
    container = stream.ljust(mini_sectors * mini, b"\0")
    container_sectors = (len(container) + sector - 1) // sector
    minifat = [i + 1 for i in range(mini_sectors - 1)] + [END]
    minifat += [FREE] * (128 - len(minifat))
    # Sectors: the container, one of mini FAT, one of directory, one of FAT.
    minifat_sector = container_sectors
    dir_sector = container_sectors + 1
    fat_sector = container_sectors + 2
    fat = [i + 1 for i in range(container_sectors - 1)] + [END, END, END, FATSECT]
    fat += [FREE] * (128 - len(fat))
    difat = [fat_sector] + [FREE] * 108
    head = header(1, dir_sector, minifat_sector, 1, difat)

    directory = (entry("Root Entry", 5, 1, 0, len(container)) + entry("Workbook", 2, NOSTREAM, 0, len(stream))
                 + entry("", 0, NOSTREAM, 0, 0) * 2)
    return (head + container.ljust(container_sectors * sector, b"\0") + struct.pack("<128I", *minifat)
            + directory + struct.pack("<128I", *fat))


def write(path, sheets):
    with open(path, "wb") as f:
        f.write(compound_file(workbook_stream(sheets)))
    strings.clear()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    write(os.path.join(folder, "amostra.xls"), [("Dados", first_sheet()), ("Outra", second_sheet())])
    write(os.path.join(folder, "rastreados.xls"), [("Planilha1", traced_sheet())])
    write(os.path.join(folder, "textos.xls"), [("Textos", long_text_sheet())])
    with open(os.path.join(folder, "pequena.xls"), "wb") as f:
        f.write(compound_file_mini(workbook_stream([("Outra", second_sheet())])))
    strings.clear()
    global PROTECTED
    PROTECTED = True
    write(os.path.join(folder, "senha.xls"), [("Dados", first_sheet())])


if __name__ == "__main__":
    main()
