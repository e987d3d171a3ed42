#!/usr/bin/env python3
"""Writes a large quote file for the zitat benchmark.

The file holds Windows-1252 text: a count line "~N~", then N quotes of one to four lines
and an author line, each quote closed by a separator line, lines ended by CR LF and no
line longer than 255 bytes. The same size and seed always give the same file.

Usage: make_quote_file.py OUTPUT SIZE_MB [LAST_QUOTE_FILE]
LAST_QUOTE_FILE, when given, receives the last quote as zitat prints it (UTF-8 lines
with CR LF, between the empty lines of zitat's output).
"""
import random
import sys

WORDS = (
    "der die das und ist nicht ein eine zu den mit sich auf für über über "
    "Mensch Zeit Leben Glück Weg Liebe Wahrheit Größe Übermut Ärger Öl Straße Fuß "
    "schön müde früh spät gewiß außen Blümchen Mädchen Käse Brücke Tür Süden "
    "wer nichts wagt gewinnt Geduld bringt Rosen Morgenstund hat Gold im Mund "
    "Café Idee naïve Résumé Señor Œuvre Maß Gefäß heißt weiß Grüße"
).split()
AUTHORS = ("Goethe", "Schiller", "Lessing", "Hölderlin", "Kästner", "Büchner", "Anonym",
           "Volksmund", "Marie von Ebner-Eschenbach", "Lichtenberg")
PUNCT = (".", "!", "?", " …", "; so ist es.", " – oder nicht?", " (ca. 5 €)")


def quote_lines(rnd):
    lines = []
    for _ in range(rnd.randint(1, 4)):
        words = []
        length = rnd.randint(30, 150)
        text = ""
        while len(text) < length:
            words.append(rnd.choice(WORDS))
            text = " ".join(words)
        text = "„" + text[0].upper() + text[1:] + rnd.choice(PUNCT) + "“"
        lines.append(text.encode("cp1252")[:255])
    lines.append(("— " + rnd.choice(AUTHORS)).encode("cp1252"))
    return lines


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    out_path, size = sys.argv[1], int(float(sys.argv[2]) * 1000 * 1000)
    rnd = random.Random(4711)
    chunks = []
    total = 0
    count = 0
    last = []
    while total < size:
        last = quote_lines(rnd)
        separator = b"###" if rnd.random() < 0.9 else b"### " + rnd.choice(WORDS).encode("cp1252")
        block = b"\r\n".join(last + [separator]) + b"\r\n"
        chunks.append(block)
        total += len(block)
        count += 1
    with open(out_path, "wb") as out:
        out.write(b"~%d~\r\n" % count)
        out.writelines(chunks)
    if len(sys.argv) == 4:
        with open(sys.argv[3], "wb") as out:
            out.write(b"".join(line.decode("cp1252").encode("utf-8") + b"\r\n" for line in last))
    print(count)


if __name__ == "__main__":
    main()
