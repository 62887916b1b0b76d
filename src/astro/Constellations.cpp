/*
 * Holds the constellation vocabulary as three parallel arrays of 89 entries: abbreviation, name
 * and genitive. Entry i of each array describes the same constellation, and entry 0 is empty, so
 * an index 1..88 addresses all three directly. ConstellationIndex maps text back to that index by
 * scanning all three arrays with an ASCII-only case fold. A Bayer code of '*' plus a key letter
 * goes through GreekLetterName, which indexes a 26-entry table by the letter's offset from 'a';
 * ExpandBayer then capitalises the name it finds and appends any suffix.
 */
#include "astro/Constellations.h"

namespace astro {

// Entries must stay in the same order as ConstellationName and ConstellationGenitive, because one
// index reads all three; ConstellationIndex never matches index 0.
const std::array<std::string_view, ConstellationCount + 1> ConstellationAbbr = {
    "",    "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam",
    "Cnc", "CVn", "CMa", "CMi", "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir",
    "Col", "Com", "CrA", "CrB", "Crv", "Crt", "Cru", "Cyg", "Del", "Dor", "Dra", "Equ",
    "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac", "Leo", "LMi",
    "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph",
    "Ori", "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge",
    "Sgr", "Sco", "Scl", "Sct", "Ser", "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMa",
    "UMi", "Vel", "Vir", "Vol", "Vul"};

const std::array<std::string_view, ConstellationCount + 1> ConstellationName = {
    "",
    "Andromeda",      "Antlia",          "Apus",           "Aquarius",
    "Aquila",         "Ara",             "Aries",          "Auriga",
    "Bootes",         "Caelum",          "Camelopardalis", "Cancer",
    "Canes Venatici", "Canis Major",     "Canis Minor",    "Capricornus",
    "Carina",         "Cassiopeia",      "Centaurus",      "Cepheus",
    "Cetus",          "Chamaeleon",      "Circinus",       "Columba",
    "Coma Berenices", "Corona Australis", "Corona Borealis", "Corvus",
    "Crater",         "Crux",            "Cygnus",         "Delphinus",
    "Dorado",         "Draco",           "Equuleus",       "Eridanus",
    "Fornax",         "Gemini",          "Grus",           "Hercules",
    "Horologium",     "Hydra",           "Hydrus",         "Indus",
    "Lacerta",        "Leo",             "Leo Minor",      "Lepus",
    "Libra",          "Lupus",           "Lynx",           "Lyra",
    "Mensa",          "Microscopium",    "Monoceros",      "Musca",
    "Norma",          "Octans",          "Ophiuchus",      "Orion",
    "Pavo",           "Pegasus",         "Perseus",        "Phoenix",
    "Pictor",         "Pisces",          "Piscis Austrinus", "Puppis",
    "Pyxis",          "Reticulum",       "Sagitta",        "Sagittarius",
    "Scorpius",       "Sculptor",        "Scutum",         "Serpens",
    "Sextans",        "Taurus",          "Telescopium",    "Triangulum",
    "Triangulum Australe", "Tucana",     "Ursa Major",     "Ursa Minor",
    "Vela",           "Virgo",           "Volans",         "Vulpecula"};

const std::array<std::string_view, ConstellationCount + 1> ConstellationGenitive = {
    "",
    "Andromedae",        "Antliae",            "Apodis",           "Aquarii",
    "Aquilae",           "Arae",               "Arietis",          "Aurigae",
    "Bootis",            "Caeli",              "Camelopardalis",   "Cancri",
    "Canum Venaticorum", "Canis Majoris",      "Canis Minoris",    "Capricorni",
    "Carinae",           "Cassiopeiae",        "Centauri",         "Cephei",
    "Ceti",              "Chamaeleontis",      "Circini",          "Columbae",
    "Comae Berenices",   "Coronae Australis",  "Coronae Borealis", "Corvi",
    "Crateris",          "Crucis",             "Cygni",            "Delphini",
    "Doradus",           "Draconis",           "Equulei",          "Eridani",
    "Fornacis",          "Geminorum",          "Gruis",            "Herculis",
    "Horologii",         "Hydrae",             "Hydri",            "Indi",
    "Lacertae",          "Leonis",             "Leonis Minoris",   "Leporis",
    "Librae",            "Lupi",               "Lyncis",           "Lyrae",
    "Mensae",            "Microscopii",        "Monocerotis",      "Muscae",
    "Normae",            "Octantis",           "Ophiuchi",         "Orionis",
    "Pavonis",           "Pegasi",             "Persei",           "Phoenicis",
    "Pictoris",          "Piscium",            "Piscis Austrini",  "Puppis",
    "Pyxidis",           "Reticuli",           "Sagittae",         "Sagittarii",
    "Scorpii",           "Sculptoris",         "Scuti",            "Serpentis",
    "Sextantis",         "Tauri",              "Telescopii",       "Trianguli",
    "Trianguli Australis", "Tucanae",          "Ursae Majoris",    "Ursae Minoris",
    "Velorum",           "Virginis",           "Volantis",         "Vulpeculae"};

// Entry k belongs to the letter 'a' + k, so position matters: 'f' (5) and 'v' (21) are empty,
// while 'q' (16) gives theta and 'j' (9) gives phi.
const std::array<std::string_view, 26> GreekLetterNames = {
    "alpha", "beta",    "chi",  "delta", "epsilon", "",     "gamma", "eta",   "iota",
    "phi",   "kappa",   "lambda", "mu",  "nu",      "omicron", "pi", "theta", "rho",
    "sigma", "tau",     "upsilon", "",   "omega",   "xi",   "psi",   "zeta"};

namespace {

// Only A..Z is folded; every other byte, non-ASCII included, is compared as it is.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Unequal lengths fail at once, so there is never trimming or prefix matching: "Or" does not
    // find Orion.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

}  // namespace

std::string_view GreekLetterName(char key) {
    // Upper-case letters also fall outside this range, so '*A' has no Greek name.
    if (key < 'a' || key > 'z') return {};
    // Here key - 'a' lies in 0..25, within the 26 entries.
    return GreekLetterNames[static_cast<std::size_t>(key - 'a')];
}

int ConstellationIndex(std::string_view text) {
    // The loop starts at 1 so that the empty entry 0 can never match, and empty text therefore
    // falls through to 0. The first index matching any of the three forms wins, checked in the
    // order abbreviation, name, genitive.
    for (int i = 1; i <= ConstellationCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (equalsIgnoringAsciiCase(text, ConstellationAbbr[index]) ||
            equalsIgnoringAsciiCase(text, ConstellationName[index]) ||
            equalsIgnoringAsciiCase(text, ConstellationGenitive[index]))
            return i;
    }
    return 0;
}

std::string ExpandBayer(std::string_view code) {
    // A code shorter than two characters, or one not starting with '*', comes back as a copy:
    // "M31" stays "M31".
    if (code.size() < 2 || code[0] != '*') return std::string(code);
    const std::string_view name = GreekLetterName(code[1]);
    // f and v carry no Greek letter: keep the code rather than invent a name.
    if (name.empty()) return std::string(code);
    // Every entry is lower case, so shifting its first byte from 'a'..'z' to 'A'..'Z' capitalises
    // it: "pi" becomes "Pi".
    std::string result(name);
    result[0] = static_cast<char>(result[0] - 'a' + 'A');
    // Whatever follows the key letter is appended after one blank, so "*p2" gives "Pi" + " " + "2"
    // = "Pi 2", while a bare "*a" gives "Alpha" with no trailing blank.
    if (code.size() > 2) {
        result += ' ';
        result += code.substr(2);
    }
    return result;
}

}  // namespace astro
