# Writes the seed corpora of the harnesses from the sample league, the real
# seasons of the tests and a few hand cases. Option bytes lead every seed.
import os
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
out = os.path.join(root, 'fuzz', 'corpus')
for d in ['reader', 'run', 'settings', 'integer_text']:
    os.makedirs(os.path.join(out, d), exist_ok=True)

def w(kind, name, data):
    with open(os.path.join(out, kind, name), 'wb') as f:
        f.write(data)

leagues = {
    'okregowa': open(f'{root}/examples/okregowa.csv', 'rb').read(),
    'eng': open(f'{root}/tests/data/leagues/eng-2011-12.csv', 'rb').read(),
    'esp': open(f'{root}/tests/data/leagues/esp-2006-07.csv', 'rb').read(),
}
hand = {
    'trzy': 'Orzeł;;2-0;1-1\nSokół;3-1;;0-0\nPolonia;0-4;2-2;\n'.encode(),
    'walkower': b'Alfa;;2-1;0-0\nBeta;3-3;;3-0*\nGamma;0-4;2-2*;\n',
    'cudzyslow': b'"Al;fa";;2-1;X\n"Be""ta";1-1;;*\nGamma;**3-0;3*-0;;5;10;-3\n',
    'naglowek': b'nr;druzyna;1;2;3;ranking\n1;A;;1-0;0-0;7\n2;B;2-2;;1-1;3\n3;C;0-1;4-4;;-2\n',
    'crlf_bom': '\ufeffA;;1-0\r\nB;0-1;\r\n'.encode(),
    'remisy': b'A;;1-1;1-1;1-1\nB;1-1;;1-1;1-1\nC;1-1;1-1;;1-1\nD;1-1;1-1;1-1;\n',
    'pola_startowe': b'A;;1-0;0;3;5;1;2;1;1;0;1;1;0;1;0;0;0;0;0\nB;0-1;;0;2;-3\n',
    'cp1250': 'Łódź;;1-0\nŚląsk;0-1;\n'.encode('cp1250'),
}
# Match lists: the head of each real season in every layout, and hand cases.
def head(name, lines):
    return b''.join(open(f'{root}/tests/data/leagues/{name}', 'rb').read().splitlines(keepends=True)[:lines])
lists = {
    'lista_mecze': head('eng-2011-12.mecze.csv', 60),
    'lista_football_data': head('esp-2006-07.football-data.csv', 60),
    'lista_long': head('eng-2011-12.long.csv', 60),
    'lista_reczna': 'Uwagi;Bramki gościa;Wyjazd;Dom;Bramki gospodarza\n;1;Śląsk;Łódź;2\nwalkower;0;"Górnik; ""Z""";Śląsk;3*\n'
                    '\n;;;;\n;; Łódź ;Górnik; \n'.encode(),
    'lista_daty': 'Kolejka\tData\tGOSPODARZE\tGOŚCIE\tWynik\n1\t2024-01-03\tA\tB\t1-0\n2\t05.01.2024\tB\tC\t0-0*\n'
                  '3\t07/01/24\tC\tA\t\n4\t09/01/2024\tA\tC\t4-4\n'.encode(),
}
# Reader: 8 option bytes (all 0 = defaults), then the file.
for k, v in {**leagues, **hand}.items():
    w('reader', k, bytes(8) + v)
w('reader', 'cp1250_opt', bytes([0, 1, 0, 0, 0, 0, 0, 0]) + hand['cp1250'])
w('reader', 'naglowek_opt', bytes([0, 0, 3, 0, 0, 0, 0, 0]) + hand['naglowek'])
w('reader', 'dwukropek', bytes([0, 0, 0, 2, 2, 0, 0, 0]) + b'A;;3 : 1wo;0 : 0\nB;1 : 1;;2 : 2\nC;wo;1 : 0;\n')
w('reader', 'wykluczeni', bytes([0, 0, 0, 0, 0, 3, 1, 0xFF, 2]) + hand['trzy'])
for k, v in lists.items():
    w('reader', k, bytes(8) + v)
# A round limit (byte 5: bit 2, limit in the high bits) and a date limit (bit 3).
w('reader', 'lista_do_kolejki', bytes([0, 0, 0, 0, 0, 4 | (2 << 4), 0, 0]) + lists['lista_daty'])
w('reader', 'lista_do_dnia', bytes([0, 0, 0, 0, 0, 8 | (5 << 4), 0, 0]) + lists['lista_daty'])
# Run: 14 option bytes giving the default settings, then the file.
domyslne = bytes([0, 0x9E, 0x25, 0x20, 83, 0]) + bytes(8)
for k, v in {**leagues, **hand, **lists}.items():
    w('run', k, domyslne + v)
w('run', 'wszystkie_kryteria', bytes([0, 0xFF, 0xFF, 0x20, 83, 0]) + bytes([1, 2, 3, 4, 5, 6, 7, 8]) + leagues['okregowa'])
w('run', 'powtarzaj', bytes([0, 0x9E, 0x27, 0x20, 83, 0]) + bytes(8) + hand['remisy'])
w('run', 'srednia_irlandzki', bytes([0, 0x9E, 0x25, 0x19, 83, 1, 2]) + bytes(8) + hand['walkower'])
w('run', 'iloraz_albanski', bytes([0, 0xFF, 0x25, 0x06, 83, 2, 1, 3]) + bytes(8) + hand['pola_startowe'])
w('run', 'radziecki', bytes([0, 0x9E, 0x25, 0x1C, 3 + 8, 0]) + bytes(8) + hand['remisy'])
w('run', 'naglowek', bytes([0x18, 0x7F, 0x25, 0x20, 83, 0]) + bytes(8) + hand['naglowek'])
# Settings: 2 option bytes (mode, key), then the file or a window value.
for name in ['eng-2011-12.ini', 'esp-2006-07.ini']:
    w('settings', name, bytes(2) + open(f'{root}/tests/data/leagues/{name}', 'rb').read())
w('settings', 'przyklad.ini', bytes(2) + open(f'{root}/examples/punktomat.ini', 'rb').read())
w('settings', 'nowy.ini', bytes(2) + b'[System punktacji]\n[Kryteria]\n[Tabele]\n[Oznaczenia]\n')
w('settings', 'bledy.ini', bytes(2) + b'klucz = przed sekcja\n[Kryteria]\nLimit_Remisow : 7\n# komentarz\n; tez\n'
  b'system_polski = abc\n[Kryteria]\nliczba_punktow = 1\nliczba_punktow = 2\nbez znaku\n[Obca]\nx = 100%%\ny = 5%\n')
w('settings', 'puste_wartosci.ini', bytes(2) + b'[Oznaczenia]\nseparator_wyniku =\nseparator_danych_w_pliku_csv_z_danymi = \t\n')
w('settings', 'okno_procent', bytes([1, 0]) + b'%')
w('settings', 'okno_separator', bytes([1, 2]) + b';;')
w('settings', 'okno_kodowanie', bytes([1, 3]) + b'windows-1250')
# Integer text.
for i, t in enumerate([b'7', b' 7 ', b'+3', b'-0', b'1_000', b'1__0', b'_1', b'2.5', b'', b'999999999',
                       b'1000000000', b'-999999999', b'000000000000000000001', b'\t-12\n', b'0x10', b'1e3']):
    w('integer_text', f'seed{i}', t)

# The kept tables as the window program is handed them (output/table_set_file.h),
# without the magic line the harness puts first.
import struct
os.makedirs(os.path.join(out, 'table_set'), exist_ok=True)
def n(v):
    return struct.pack('<Q', v)
def s(t):
    b = t.encode()
    return n(len(b)) + b
def texts(v):
    return n(len(v)) + b''.join(s(t) for t in v)
def cell(kind, flags, payload):
    return bytes([kind, flags]) + bytes(6) + payload
def column(head, csv_header, abbreviation, meaning, group, separator, kind, alignment, width, flags):
    return (s(head) + s(csv_header) + s(abbreviation) + s(meaning) + s(group) + s(separator) + n(kind) +
            n(alignment) + struct.pack('<q', width) + n(flags))
standard = (n(1) + n(3) +
            column('', 'miejsce', 'Msc.', 'miejsce', '', '', 1, 1, 2, 4) +
            column('', 'drużyna', 'Drużyna', '', '', ' ', 2, 0, 6, 4) +
            column('Pkt', 'punkty', 'Pkt', 'punkty', 'dom', ' ', 3, 1, 3, 5) +
            n(2) +
            n(3) + cell(1, 0, struct.pack('<q', 1)) + cell(2, 0, struct.pack('<I', 0) + bytes(4)) +
            cell(3, 0, struct.pack('<q', 3)) +
            n(3) + cell(1, 1, struct.pack('<q', 2)) + cell(2, 0, struct.pack('<I', 1) + bytes(4)) +
            cell(5, 4, struct.pack('<d', 1.0)))
cross = (n(3) + n(3) +
         column('', 'miejsce', 'Msc.', 'miejsce', '', '', 1, 1, 2, 0) +
         column('', 'gospodarz\\gość', 'Drużyna', '', '', ' ', 2, 0, 0, 4) +
         column('1', 'Orzeł', '1', 'Orzeł', '', ' ', 6, 1, 3, 4) +
         n(1) + n(3) + cell(1, 0, struct.pack('<q', 1)) + cell(2, 0, struct.pack('<I', 1) + bytes(4)) +
         cell(6, 2, struct.pack('<ii', 3, 0)))
explanation = (n(1) + s('Wyjaśnienie kolejności') + texts(['Uwaga.']) + n(1) + s('Miejsca 1-2: A i B, po 3 pkt.') +
               n(1) + s('Mecze bezpośrednie:') + n(1) + texts(['Orzeł', 'Sokół']) + n(1) + s('RB') + s('różnica') +
               texts(['+1', '-1']) + texts(['punkty: 3 wobec 0.']))
head_part = (s('liga') + s('*') + s('-') + s('Liga — po 3. kolejce') + s('28.09.2024') + s('liga_po_3_kolejce') +
             s('15.12.2026, 10:55') + texts(['Orzeł', 'Sokół']))
w('table_set', 'dwie_tabele', head_part + n(2) + standard + cross + explanation)
w('table_set', 'bez_wyjasnienia', head_part + n(1) + standard + n(0))
