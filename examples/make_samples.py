#!/usr/bin/env python3
"""Writes the sample quote files zitate.001 to zitate.041 (Windows-1252, CR LF)."""
import os

PROVERBS = """Aller Anfang ist schwer.
Morgenstund hat Gold im Mund.
Wer zuletzt lacht, lacht am besten.
Übung macht den Meister.
Ohne Fleiß kein Preis.
Der Apfel fällt nicht weit vom Stamm.
Wer anderen eine Grube gräbt, fällt selbst hinein.
Lügen haben kurze Beine.
Stille Wasser sind tief.
Viele Köche verderben den Brei.
Reden ist Silber, Schweigen ist Gold.
Was Hänschen nicht lernt, lernt Hans nimmermehr.
Wer rastet, der rostet.
Einem geschenkten Gaul schaut man nicht ins Maul.
Geteilte Freude ist doppelte Freude.|Geteiltes Leid ist halbes Leid.
Hochmut kommt vor dem Fall.
Gut Ding will Weile haben.
Kleider machen Leute.
Müßiggang ist aller Laster Anfang.
Man soll den Tag nicht vor dem Abend loben.
Wo ein Wille ist, ist auch ein Weg.
Ende gut, alles gut.
Der frühe Vogel fängt den Wurm.
Eile mit Weile.
In der Kürze liegt die Würze.
Wer nicht wagt, der nicht gewinnt.
Steter Tropfen höhlt den Stein.
Aus den Augen, aus dem Sinn.
Besser spät als nie.
Wie man sich bettet, so liegt man.
Kommt Zeit, kommt Rat.
Not macht erfinderisch.
Hunde, die bellen, beißen nicht.
Jeder ist seines Glückes Schmied.
Unverhofft kommt oft.
Was du heute kannst besorgen,|das verschiebe nicht auf morgen.
Scherben bringen Glück.
Auf Regen folgt Sonnenschein.
Wer A sagt, muss auch B sagen.
Gelegenheit macht Diebe.
Die Axt im Haus erspart den Zimmermann.
Ein Unglück kommt selten allein.
Viele Hände machen bald ein Ende.
Irren ist menschlich.
Man lernt nie aus.
Doppelt genäht hält besser.
Andere Länder, andere Sitten.
Wer im Glashaus sitzt, soll nicht mit Steinen werfen.
Der Klügere gibt nach.
Wissen ist Macht.
Alte Liebe rostet nicht.
Kleinvieh macht auch Mist.
Es ist nicht alles Gold, was glänzt.
Gleich und gleich gesellt sich gern.
Übermut tut selten gut.
Zeit ist Geld.
Wer die Wahl hat, hat die Qual.
Wer suchet, der findet.
Ordnung ist das halbe Leben.
Probieren geht über Studieren.
Besser ein Spatz in der Hand|als eine Taube auf dem Dach.
Vertrauen ist gut, Kontrolle ist besser.
Wer schön sein will, muss leiden.
Bellende Hunde beißen nicht.
Müde Augen sehen schlecht.
Der Ton macht die Musik.
Hoffen und Harren macht manchen zum Narren.
Man muss das Eisen schmieden, solange es heiß ist.
Früh übt sich, wer ein Meister werden will.
Im Wein liegt die Wahrheit.
Kein Rauch ohne Feuer.
Liebe geht durch den Magen.
Neue Besen kehren gut.
Pünktlichkeit ist die Höflichkeit der Könige.
Rom wurde auch nicht an einem Tag erbaut.
Schuster, bleib bei deinem Leisten.
Wer den Pfennig nicht ehrt,|ist des Talers nicht wert.
Wie der Herr, so's Gescherr.
Zwei Köpfe sind besser als einer.
Das Glück ist mit den Tüchtigen.
Ein gutes Gewissen ist ein sanftes Ruhekissen.
Lachen ist die beste Medizin.
Gesundheit ist das höchste Gut.
Selbst ist der Mann.
Mit Speck fängt man Mäuse.
Jedes Töpfchen findet sein Deckelchen.
Wer Wind sät, wird Sturm ernten.
Blut ist dicker als Wasser.
Den Letzten beißen die Hunde.
Geduld bringt Rosen.
Große Worte, kleine Taten.
Mühsam nährt sich das Eichhörnchen.
Sich regen bringt Segen.
Wer nicht hören will, muss fühlen.
Was lange währt, wird endlich gut.
Ehrlich währt am längsten.
Übung bringt Gewöhnung.
Die Zeit heilt alle Wunden.
Jedem Tierchen sein Pläsierchen.
Dummheit und Stolz wachsen auf einem Holz.
Früher Vogel fängt den Wurm, später Vogel schläft sich gesund.
Man muss die Feste feiern, wie sie fallen.
Wer ernten will, muss säen.
Ein Bild sagt mehr als tausend Worte.
Es ist noch kein Meister vom Himmel gefallen.
Vorfreude ist die schönste Freude.
Glück und Glas, wie leicht bricht das.
Wer's glaubt, wird selig.
Der Weg ist das Ziel.""".split("\n")

def main():
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "zitate")
    os.makedirs(here, exist_ok=True)
    n = len(PROVERBS)
    for f in range(1, 42):
        count = 4 + f % 4  # four to seven quotes per file
        quotes = [PROVERBS[(f * 7 + i * 11) % n] for i in range(count)]
        lines = ["~%d~" % count]
        for q in quotes:
            lines.extend(q.split("|"))
            lines.append("###")
        data = ("\r\n".join(lines) + "\r\n").encode("cp1252")
        with open(os.path.join(here, "zitate.%03d" % f), "wb") as out:
            out.write(data)

if __name__ == "__main__":
    main()
