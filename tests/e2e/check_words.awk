# Checks the words of a printed page (pdftotext -bbox) against the form's field boxes and data.
# Files, in this order: BOXES (name x y width height kind align, page points), VALUES (name<TAB>value,
# a value's lines separated by TAB), WORDS (xMin yMin xMax yMax word), LABELS (one word a line).
# Variables: mode = formdata | form | data; dx, dy = how far the page was moved, in points.
# Prints one line per fault; prints nothing when the page is right.
FILENAME == ARGV[1] { n++; name[n] = $1; bx[$1] = $2 + dx; by[$1] = $3 + dy; bw[$1] = $4; bh[$1] = $5; kind[$1] = $6; align[$1] = $7; next }
FILENAME == ARGV[2] { split($0, kv, "\t"); field = kv[1]; value[field] = substr($0, length(field) + 2); next }
FILENAME == ARGV[3] { w++; x0[w] = $1; y0[w] = $2; x1[w] = $3; y1[w] = $4; word[w] = $5; next }
FILENAME == ARGV[4] { labels[++l] = $1; next }
function inside(i, f,   slack) {
    slack = 1
    return x0[i] >= bx[f] - slack && x1[i] <= bx[f] + bw[f] + slack &&
           y0[i] >= by[f] - slack && y1[i] <= by[f] + bh[f] + slack
}
function centreIn(i, f,   cx, cy) {
    cx = (x0[i] + x1[i]) / 2; cy = (y0[i] + y1[i]) / 2
    return cx >= bx[f] && cx <= bx[f] + bw[f] && cy >= by[f] && cy <= by[f] + bh[f]
}
END {
    if (mode != "form") {
        for (k = 1; k <= n; k++) {
            f = name[k]
            if (kind[f] == "check" || value[f] == "") continue
            if (bx[f] + bw[f] > 612) continue  # moved off the sheet
            m = split(value[f], parts, /[ \t]+/)
            left = 1e9
            # A word too wide for its box alone is broken across rows: its pieces, in order,
            # make up the text within the box.
            within = ""
            for (i = 1; i <= w; i++) if (inside(i, f)) within = within word[i]
            for (j = 1; j <= m; j++) {
                if (parts[j] == "") continue
                found = 0
                for (i = 1; i <= w && !found; i++) if (word[i] == parts[j] && inside(i, f)) found = i
                if (!found && index(within, parts[j]) == 0)
                    print "value word '" parts[j] "' of " f " is not inside its box"
                else if (found && x0[found] < left) left = x0[found]
            }
            # Left-aligned text starts 1.5 points inside its box.
            if (align[f] == "left" && left < 1e9 && (left - bx[f] < 0.5 || left - bx[f] > 2.5))
                print f " starts " (left - bx[f]) " points into its box, not 1.5"
        }
    }
    if (mode != "data") {
        for (j = 1; j <= l; j++) {
            found = 0
            for (i = 1; i <= w && !found; i++) if (word[i] == labels[j]) found = 1
            if (!found) print "label word '" labels[j] "' is missing"
        }
    } else {
        for (i = 1; i <= w; i++) {
            boxed = 0
            for (k = 1; k <= n && !boxed; k++) if (centreIn(i, name[k])) boxed = 1
            if (!boxed) print "word '" word[i] "' lies outside every field box"
        }
    }
    if (mode == "form") {
        for (i = 1; i <= w; i++)
            for (k = 1; k <= n; k++)
                if (centreIn(i, name[k])) print "word '" word[i] "' lies in the box of " name[k]
    }
}
