#!/usr/bin/env python3
"""Converts a KNMI "etmgeg" daily-data file into the comma-separated weather file that Metcalc's
sample format file describes. Used once to make src/metcalc/sample/DEBILT.DAT; the build does not
run it.

    tools/knmi-daily-to-metcalc.py etmgeg_260.txt src/metcalc/sample/DEBILT.DAT

Columns written: date (DD/MM/YYYY), Tmax and Tmin [C] (TX, TN / 10), mean relative humidity [%]
(UG), mean wind speed at 10 m [m/s] (FG / 10), global radiation [MJ m-2] (Q / 100) and
rainfall [mm] (RH / 10; KNMI's -1 for less than 0.05 mm is written as 0.0).
"""
import sys


def main(source, target):
    names = None
    rows = []
    with open(source, encoding="ascii") as f:
        for line in f:
            if line.startswith("# STN,"):
                names = [n.strip() for n in line[2:].split(",")]
                continue
            if names is None or not line.strip():
                continue
            fields = dict(zip(names, (v.strip() for v in line.split(","))))
            date = fields["YYYYMMDD"]
            rain = int(fields["RH"])
            rows.append("%s/%s/%s,%.1f,%.1f,%d,%.1f,%.2f,%.1f" % (
                date[6:8], date[4:6], date[0:4],
                int(fields["TX"]) / 10, int(fields["TN"]) / 10, int(fields["UG"]),
                int(fields["FG"]) / 10, int(fields["Q"]) / 100, max(rain, 0) / 10))
    with open(target, "w", encoding="ascii", newline="\r\n") as out:
        out.write("Source: Royal Netherlands Meteorological Institute (KNMI), station 260 De Bilt\n")
        out.write("Date,Tmax (C),Tmin (C),RH (%),Wind at 10 m (m/s),Solar (MJ/m2),Rain (mm)\n")
        for row in rows:
            out.write(row + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
