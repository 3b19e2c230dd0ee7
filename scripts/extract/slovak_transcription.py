"""Slovak transcription of place names in the Cyrillic and the Greek script, as the rules of
Slovak spelling (Pravidlá slovenského pravopisu, the transcription tables) give it: one form
for the places of Ukraine, Russia, Belarus, Bulgaria, North Macedonia and Greece that have
no Slovak name of their own ("Херсон" -> "Cherson", "Тернопіль" -> "Ternopiľ", "Χαλκίδα" ->
"Chalkida").

GeoNames gives such places an English form as their name and the native form only among
the alternate names, beside the Russian, Polish, ... forms; native() picks the alternate
that the English form romanizes.
"""

import unicodedata

# The script's language by country; Serbian is written in Latin letters as well, and
# GeoNames' names of Serbia are already those.
LANGUAGE = {"UA": "uk", "RU": "ru", "BY": "be", "BG": "bg", "MK": "mk", "GR": "el"}

COMMON = {
    "а": "a", "б": "b", "в": "v", "д": "d", "ж": "ž", "з": "z", "к": "k", "л": "l",
    "м": "m", "н": "n", "о": "o", "п": "p", "р": "r", "с": "s", "т": "t", "у": "u",
    "ф": "f", "х": "ch", "ц": "c", "ч": "č", "ш": "š", "ю": "ju", "я": "ja", "й": "j",
}
OWN = {
    "uk": {"г": "h", "ґ": "g", "е": "e", "є": "je", "и": "y", "і": "i", "ї": "ji",
           "щ": "šč"},
    "ru": {"г": "g", "е": "e", "ё": "jo", "и": "i", "ы": "y", "э": "e", "щ": "šč",
           "ъ": ""},
    "be": {"г": "h", "е": "e", "ё": "jo", "і": "i", "ы": "y", "э": "e", "ў": "u"},
    "bg": {"г": "g", "е": "e", "и": "i", "щ": "št", "ъ": "ă"},
    "mk": {"г": "g", "ѓ": "ǵ", "е": "e", "и": "i", "ј": "j", "ќ": "ḱ", "љ": "ľ", "њ": "ň",
           "ѕ": "dz", "џ": "dž"},
}
# Consonants that a soft sign or a soft vowel after them turns into a Slovak soft one.
SOFT = {"д": "ď", "т": "ť", "н": "ň", "л": "ľ"}
# Vowels whose "j" goes into the softness of such a consonant (ля -> ľa).
IOTATED = {"я": "a", "ю": "u", "є": "e", "ё": "o"}
VOWELS = set("аеєёиіїоуыэюяў")
APOSTROPHES = set("'’ʼ`")


def is_cyrillic(text):
    letters = [c for c in text if c.isalpha()]
    return bool(letters) and all("CYRILLIC" in unicodedata.name(c, "") for c in letters)


def transcribe(text, language):
    table = dict(COMMON, **OWN[language])
    out = []
    for i, ch in enumerate(text):
        lower = ch.lower()
        nxt = text[i + 1].lower() if i + 1 < len(text) else ""
        prev = text[i - 1].lower() if i > 0 else ""
        if lower in APOSTROPHES:
            continue
        if lower == "ь":
            # Bulgarian "ьо" is "jo"; elsewhere the sign is in the consonant before it.
            if language == "bg" and nxt == "о":
                out.append("j")
            continue
        if lower in SOFT and (nxt == "ь" or (nxt in IOTATED and language != "bg")):
            piece = SOFT[lower]
        elif lower in IOTATED and prev in SOFT and language != "bg":
            piece = IOTATED[lower]
        elif lower == "е" and language in ("ru", "be") and (not prev or prev in VOWELS or
                                                            prev in "ьъ" or not prev.isalpha()):
            piece = "je"
        else:
            piece = table.get(lower)
            if piece is None:
                piece = ch if not ch.isalpha() else lower
        if ch != lower and piece:
            # Capitals: the first letter only ("Ch", "Šč", "Ja").
            piece = piece[0].upper() + piece[1:]
        out.append(piece)
    return "".join(out)


ENGLISH = {
    "а": "a", "б": "b", "в": "v", "г": "h", "ґ": "g", "д": "d", "е": "e", "є": "ye",
    "ё": "e", "ж": "zh", "з": "z", "и": "y", "і": "i", "ї": "yi", "й": "y", "к": "k",
    "л": "l", "м": "m", "н": "n", "о": "o", "п": "p", "р": "r", "с": "s", "т": "t",
    "у": "u", "ф": "f", "х": "kh", "ц": "ts", "ч": "ch", "ш": "sh", "щ": "shch", "ъ": "",
    "ы": "y", "ь": "", "э": "e", "ю": "yu", "я": "ya", "ў": "w", "ј": "j", "љ": "lj",
    "њ": "nj", "ѓ": "gj", "ќ": "kj", "ѕ": "dz", "џ": "dzh",
}


def english(text, language):
    own = {"и": "y" if language == "uk" else "i", "г": "h" if language in ("uk", "be") else "g"}
    return "".join(own.get(c, ENGLISH.get(c, c)) for c in text.lower())


def skeleton(text):
    """Lower case, without diacritics and without the letters romanizations disagree on."""
    text = unicodedata.normalize("NFKD", text.lower())
    return "".join(c for c in text if c.isalpha() and c not in "yijgh'")


def distance(a, b):
    row = list(range(len(b) + 1))
    for i in range(1, len(a) + 1):
        diagonal, row[0] = row[0], i
        for j in range(1, len(b) + 1):
            up = row[j]
            row[j] = min(row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1]))
            diagonal = up
    return row[len(b)]


# Letters only the language has, which tell its form from a Russian or Bulgarian one, and
# letters it does not have, which tell a form of another language.
OWN_LETTERS = {"uk": "іїєґ", "ru": "ыэёъ", "be": "ўіыэ", "bg": "", "mk": "ѓќѕџјљњ"}
FOREIGN_LETTERS = {"uk": "ыэёъ", "ru": "іїєґўјљњ", "be": "иїєґщъјљњ", "bg": "ыэёіїєґўјљњ",
                   "mk": "ыэёіїєґўйщъья"}


def native(name, alternates, language):
    """The Cyrillic alternate name that the place's English name romanizes, or None: the
    nearest by the letters romanizations agree on, then by all letters, then one with the
    language's own letters."""
    target = skeleton(name)
    plain = unicodedata.normalize("NFKD", name.lower())
    best = None
    for a in alternates:
        lower = a.lower()
        if not is_cyrillic(a) or any(c in FOREIGN_LETTERS[language] for c in lower):
            continue
        # Bulgarian in the spelling before 1945 ("Видинъ").
        if language == "bg" and any(w.endswith("ъ") for w in lower.split()):
            continue
        own = any(c in OWN_LETTERS[language] for c in lower)
        score = (distance(skeleton(english(a, language)), target),
                 distance(english(a, language), plain), not own)
        if best is None or score < best[0]:
            best = (score, a)
    if best is None or best[0][0] > max(1, len(target) // 4):
        return None
    return best[1]


# Modern Greek: pairs of letters first, then single letters; γ before a front vowel is j.
GREEK_PAIRS = {"ου": "u", "αι": "e", "ει": "i", "οι": "i", "υι": "i", "γγ": "ng", "γξ": "nx",
               "γχ": "nch", "τσ": "c", "τζ": "dz"}
GREEK = {"α": "a", "β": "v", "γ": "g", "δ": "d", "ε": "e", "ζ": "z", "η": "i", "θ": "th",
         "ι": "i", "κ": "k", "λ": "l", "μ": "m", "ν": "n", "ξ": "x", "ο": "o", "π": "p",
         "ρ": "r", "σ": "s", "ς": "s", "τ": "t", "υ": "y", "φ": "f", "χ": "ch", "ψ": "ps",
         "ω": "o"}
# At the start of a word these pairs are one sound; inside it two.
GREEK_START = {"μπ": ("b", "mb"), "ντ": ("d", "nd"), "γκ": ("g", "ng")}
VOICELESS = set("θκξπστφχψ")
FRONT = set("εηιυ")
VOWELS_EL = set("αεηιουω")


def is_greek(text):
    letters = [c for c in text if c.isalpha()]
    return bool(letters) and all("GREEK" in unicodedata.name(c, "") for c in letters)


def plain_greek(text):
    """Lower case without the accents (the stress mark and the diaeresis)."""
    decomposed = unicodedata.normalize("NFD", text.lower())
    return unicodedata.normalize("NFC", "".join(c for c in decomposed
                                                if unicodedata.category(c) != "Mn"))


def transcribe_greek(text):
    t = plain_greek(text)
    out = []
    i = 0
    while i < len(t):
        pair = t[i:i + 2]
        start = i == 0 or not t[i - 1].isalpha()
        nxt = t[i + 2] if i + 2 < len(t) else ""
        if pair in ("αυ", "ευ", "ηυ"):
            out.append({"α": "a", "ε": "e", "η": "i"}[pair[0]] +
                       ("f" if not nxt or nxt in VOICELESS else "v"))
            i += 2
        elif pair in GREEK_START:
            out.append(GREEK_START[pair][0 if start else 1])
            i += 2
        elif pair in GREEK_PAIRS:
            out.append(GREEK_PAIRS[pair])
            i += 2
        elif t[i] == "γ" and t[i + 1:i + 2] in ("ι", "η", "υ") and t[i + 2:i + 3] in VOWELS_EL:
            # "για", "γιο": the i is in the j.
            out.append("j")
            i += 2
        elif t[i] == "γ" and (t[i + 1:i + 2] in FRONT or t[i + 1:i + 3] in ("αι", "ει", "οι")):
            out.append("j")
            i += 1
        else:
            out.append(GREEK.get(t[i], t[i]))
            i += 1
    word = "".join(out)
    # Capitals where the name has them.
    return " ".join(w[:1].upper() + w[1:] if o[:1].isupper() else w
                    for w, o in zip(word.split(" "), text.split(" ")))


def native_greek(name, alternates):
    target = skeleton(name)
    plain = unicodedata.normalize("NFKD", name.lower())
    best = None
    for a in alternates:
        if not is_greek(a):
            continue
        form = transcribe_greek(a)
        score = (distance(skeleton(form), target), distance(form.lower(), plain))
        if best is None or score < best[0]:
            best = (score, a)
    if best is None or best[0][0] > max(1, len(target) // 4):
        return None
    return best[1]


def slovak_name(country, name, alternates):
    """The Slovak transcription of the place's native name, or "" where there is none."""
    language = LANGUAGE.get(country)
    if not language:
        return ""
    if language == "el":
        form = name if is_greek(name) else native_greek(name, alternates)
        return transcribe_greek(form) if form else ""
    # A few places have only their native name.
    form = name if is_cyrillic(name) else native(name, alternates, language)
    return transcribe(form, language) if form else ""
