/*
 * Finds the names of a language by binary search in a constant table sorted by code. A code is
 * first checked for length and packed into an integer key; the search compares that key with the
 * keys of the rows and hands back a copy of the matching row, or an empty one. The public
 * functions differ in how they treat the empty result: the validity test answers false, while the
 * name lookups go through knownLanguage, which throws. Nothing is modified after start-up, so
 * calls need no order and no lock.
 */
#include "medialib/captions/Languages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace VtMediaLib {
namespace Languages {

namespace {

// One row of the catalogue; a row with an empty English name stands for "no row".
class LanguageInfo {
public:
    // Leaves all three texts empty, which is the "no row" value that languageInfoISOCode returns
    // for an unknown code.
    LanguageInfo() = default;
    // The strings are taken by value and moved on, so the temporaries built by languageInfoISOCode
    // are not copied a second time.
    LanguageInfo(std::string englishName, std::string nativeName, std::string isoCode)
        : m_englishName(std::move(englishName)), m_nativeName(std::move(nativeName)),
          m_isoCode(std::move(isoCode)) {}

    std::string const& englishName() const { return m_englishName; }
    std::string const& nativeName() const { return m_nativeName; }

private:
    // Doubles as the found flag, so a table row must never have an empty English name: its code
    // would be reported as unknown.
    std::string m_englishName;
    // May be empty for a known language, as for "lu"; do not use it to test whether a row was
    // found.
    std::string m_nativeName;
    std::string m_isoCode;
};

// The views point at string literals, which live as long as the program, so the table can be
// constexpr and needs no allocation.
struct Row {
    // Two lower-case ASCII letters. The search reads characters 0 and 1 without a length check,
    // and an upper-case letter here would never match, because the caller's code is lowered first.
    std::string_view code;
    std::string_view englishName;
    std::string_view nativeName;
};

// Sorted by code. Texts are UTF-8; the marks U+200E at the end of some native
// names and the tab at the start of the Uyghur one belong to the names.
constexpr std::array<Row, 184> kRows{{
    {"aa", "Afar", "Afaraf"},
    {"ab", "Abkhaz", "аҧсуа"},
    {"ae", "Avestan", "avesta"},
    {"af", "Afrikaans", "Afrikaans"},
    {"ak", "Akan", "Akan"},
    {"am", "Amharic", "አማርኛ"},
    {"an", "Aragonese", "Aragonés"},
    {"ar", "Arabic", "العربية"},
    {"as", "Assamese", "অসমীয়া"},
    {"av", "Avar", "авар мацӀ, магӀарул мацӀ"},
    {"ay", "Aymara", "aymar aru"},
    {"az", "Azerbaijani", "azərbaycan dili"},
    {"ba", "Bashkir", "башҡорт теле"},
    {"be", "Belarusian", "Беларуская"},
    {"bg", "Bulgarian", "български език"},
    {"bh", "Biharis", "भोजपुरी"},
    {"bi", "Bislama", "Bislama"},
    {"bm", "Bambara", "bamanankan"},
    {"bn", "Bengali", "বাংলা"},
    {"bo", "Standard Tibetan", "བོད་ཡིག"},
    {"br", "Breton", "brezhoneg"},
    {"bs", "Bosnian", "bosanski jezik"},
    {"ca", "Catalan", "Català"},
    {"ce", "Chechen", "нохчийн мотт"},
    {"ch", "Chamorro", "Chamoru"},
    {"co", "Corsican", "corsu, lingua corsa"},
    {"cr", "Cree", "ᓀᐦᐃᔭᐍᐏᐣ"},
    {"cs", "Czech", "česky, čeština"},
    {"cu", "Old Church Slavonic", "ѩзыкъ словѣньскъ"},
    {"cv", "Chuvash", "чӑваш чӗлхи"},
    {"cy", "Welsh", "Cymraeg"},
    {"da", "Danish", "dansk"},
    {"de", "German", "Deutsch"},
    {"dv", "Dhivehi", "ދިވެހި"},
    {"dz", "Dzongkha", "རྫོང་ཁ"},
    {"ee", "Ewe", "Eʋegbe"},
    {"el", "Greek", "Ελληνικά"},
    {"en", "English", "English"},
    {"eo", "Esperanto", "Esperanto"},
    {"es", "Spanish", "español, castellano"},
    {"et", "Estonian", "eesti, eesti keel"},
    {"eu", "Basque", "euskara, euskera"},
    {"fa", "Persian", "فارسی"},
    {"ff", "Fula", "Fulfulde, Pulaar, Pular"},
    {"fi", "Finnish", "suomi, suomen kieli"},
    {"fj", "Fijian", "vosa Vakaviti"},
    {"fo", "Faroese", "føroyskt"},
    {"fr", "French", "français"},
    {"fy", "West Frisian", "Frysk"},
    {"ga", "Irish", "Gaeilge"},
    {"gd", "Scottish Gaelic", "Gàidhlig"},
    {"gl", "Galician", "Galego"},
    {"gn", "Guaraní", "Avañe'ẽ"},
    {"gu", "Gujarati", "ગુજરાતી"},
    {"gv", "Manx", "Gaelg, Gailck"},
    {"ha", "Hausa", "Hausa, هَوُسَ"},
    {"he", "Hebrew", "עברית"},
    {"hi", "Hindi", "हिन्दी, हिंदी"},
    {"ho", "Hiri Motu", "Hiri Motu"},
    {"hr", "Croatian", "hrvatski"},
    {"ht", "Haitian Creole", "Kreyòl ayisyen"},
    {"hu", "Hungarian", "Magyar"},
    {"hy", "Armenian", "Հայերեն"},
    {"hz", "Herero", "Otjiherero"},
    {"ia", "Interlingua", "Interlingua"},
    {"id", "Indonesian", "Bahasa Indonesia"},
    {"ie", "Interlingue", "Interlingue"},
    {"ig", "Igbo", "Asụsụ Igbo"},
    {"ii", "Nuosu", "ꆈꌠ꒿ Nuosuhxop"},
    {"ik", "Inupiaq", "Iñupiaq, Iñupiatun"},
    {"io", "Ido", "Ido"},
    {"is", "Icelandic", "Íslenska"},
    {"it", "Italian", "Italiano"},
    {"iu", "Inuktitut", "ᐃᓄᒃᑎᑐᑦ"},
    {"ja", "Japanese", "日本語 (にほんご／にっぽんご)"},
    {"jv", "Javanese", "basa Jawa"},
    {"ka", "Georgian", "ქართული"},
    {"kg", "Kongo", "KiKongo"},
    {"ki", "Gikuyu", "Gĩkũyũ"},
    {"kj", "Kwanyama", "Kuanyama"},
    {"kk", "Kazakh", "Қазақ тілі"},
    {"kl", "Kalaallisut", "kalaallisut, kalaallit oqaasii"},
    {"km", "Khmer", "ភាសាខ្មែរ"},
    {"kn", "Kannada", "ಕನ್ನಡ"},
    {"ko", "Korean", "한국어 (韓國語), 조선말 (朝鮮語)"},
    {"kr", "Kanuri", "Kanuri"},
    {"ks", "Kashmiri", "कश्मीरी, كشميري\u200E"},
    {"ku", "Kurdish", "Kurdî, كوردی\u200E"},
    {"kv", "Komi", "коми кыв"},
    {"kw", "Cornish", "Kernewek"},
    {"ky", "Kyrgyz", "кыргыз тили"},
    {"la", "Latin", "latine"},
    {"lb", "Luxembourgish", "Lëtzebuergesch"},
    {"lg", "Luganda", "Luganda"},
    {"li", "Limburgish", "Limburgs"},
    {"ln", "Lingala", "Lingála"},
    {"lo", "Lao", "ພາສາລາວ"},
    {"lt", "Lithuanian", "lietuvių kalba"},
    {"lu", "Tshiluba", ""},
    {"lv", "Latvian", "latviešu valoda"},
    {"mg", "Malagasy", "Malagasy fiteny"},
    {"mh", "Marshallese", "Kajin M̧ajeļ"},
    {"mi", "Māori", "te reo Māori"},
    {"mk", "Macedonian", "македонски јазик"},
    {"ml", "Malayalam", "മലയാളം"},
    {"mn", "Mongolian", "монгол"},
    {"mr", "Marathi", "मराठी"},
    {"ms", "Malay", "bahasa Melayu, بهاس ملايو\u200E"},
    {"mt", "Maltese", "Malti"},
    {"my", "Burmese", "ဗမာစာ"},
    {"na", "Nauruan", "Ekakairũ Naoero"},
    {"nb", "Bokmål", "Norsk bokmål"},
    {"nd", "Northern Ndebele", "isiNdebele"},
    {"ne", "Nepali", "नेपाली"},
    {"ng", "Ndonga", "Owambo"},
    {"nl", "Dutch", "Nederlands, Vlaams"},
    {"nn", "Nynorsk", "Norsk nynorsk"},
    {"no", "Norwegian", "Norsk"},
    {"nr", "Southern Ndebele", "isiNdebele"},
    {"nv", "Navajo", "Diné bizaad, Dinékʼehǰí"},
    {"ny", "Chichewa", "chiCheŵa, chinyanja"},
    {"oc", "Occitan", "Occitan"},
    {"oj", "Anishinaabe", "ᐊᓂᔑᓈᐯᒧᐎᓐ"},
    {"om", "Oromo", "Afaan Oromoo"},
    {"or", "Oriya", "ଓଡ଼ିଆ"},
    {"os", "Ossetic", "ирон æвзаг"},
    {"pa", "Punjabi", "ਪੰਜਾਬੀ, پنجابی\u200E"},
    {"pi", "Pāli", "पाऴि"},
    {"pl", "Polish", "polski"},
    {"ps", "Pashto", "پښتو"},
    {"pt", "Portuguese", "Português"},
    {"qu", "Quechua", "Runa Simi, Kichwa"},
    {"rm", "Romansh", "rumantsch grischun"},
    {"rn", "Kirundi", "kiRundi"},
    {"ro", "Romanian", "română"},
    {"ru", "Russian", "русский язык"},
    {"rw", "Kinyarwanda", "Ikinyarwanda"},
    {"sa", "Sanskrit", "संस्कृतम्"},
    {"sc", "Sardinian", "sardu"},
    {"sd", "Sindhi", "सिन्धी, سنڌي، سندھی\u200E"},
    {"se", "Northern Sami", "Davvisámegiella"},
    {"sg", "Sango", "yângâ tî sängö"},
    {"si", "Sinhala", "සිංහල"},
    {"sk", "Slovak", "slovenčina"},
    {"sl", "Slovene", "slovenščina"},
    {"sm", "Samoan", "gagana fa'a Samoa"},
    {"sn", "Shona", "chiShona"},
    {"so", "Somali", "Soomaaliga, af Soomaali"},
    {"sq", "Albanian", "Shqip"},
    {"sr", "Serbian", "српски језик"},
    {"ss", "Swati", "SiSwati"},
    {"st", "Sotho", "Sesotho"},
    {"su", "Sundanese", "Basa Sunda"},
    {"sv", "Swedish", "svenska"},
    {"sw", "Swahili", "Kiswahili"},
    {"ta", "Tamil", "தமிழ்"},
    {"te", "Telugu", "తెలుగు"},
    {"tg", "Tajik", "тоҷикӣ, toğikī, تاجیکی\u200E"},
    {"th", "Thai", "ไทย"},
    {"ti", "Tigrinya", "ትግርኛ"},
    {"tk", "Turkmen", "Türkmen, Түркмен"},
    {"tl", "Tagalog", "Wikang Tagalog, ᜏᜒᜃᜅ᜔ ᜆᜄᜎᜓᜄ᜔"},
    {"tn", "Tswana", "Setswana"},
    {"to", "Tongan", "faka Tonga"},
    {"tr", "Turkish", "Türkçe"},
    {"ts", "Tsonga", "Xitsonga"},
    {"tt", "Tatar", "татарча, tatarça, تاتارچا\u200E"},
    {"tw", "Twi", "Twi"},
    {"ty", "Tahitian", "Reo Tahiti"},
    {"ug", "Uyghur", "\tUyƣurqə, ئۇيغۇرچە\u200E"},
    {"uk", "Ukrainian", "українська"},
    {"ur", "Urdu", "اردو"},
    {"uz", "Uzbek", "O'zbek, Ўзбек, أۇزبېك\u200E"},
    {"ve", "Venda", "Tshivenḓa"},
    {"vi", "Vietnamese", "Tiếng Việt"},
    {"vo", "Volapük", "Volapük"},
    {"wa", "Walloon", "Walon"},
    {"wo", "Wolof", "Wollof"},
    {"xh", "Xhosa", "isiXhosa"},
    {"yi", "Yiddish", "ייִדיש"},
    {"yo", "Yoruba", "Yorùbá"},
    {"za", "Zhuang", "Saɯ cueŋƅ, Saw cuengh"},
    {"zh", "Chinese", "中文 (Zhōngwén), 汉语, 漢語"},
    {"zu", "Zulu", "isiZulu"},
}};

// Packs two letters so that comparing the integers orders codes by first letter, then by second.
// The two upper bytes are the same blanks in each key and do not affect the order. For "en", 'e'
// is 0x65 and 'n' is 0x6E, giving 0x2020656E. The casts through unsigned char matter where char is
// signed: a byte such as 0xC3 would otherwise be sign-extended and overwrite the upper bytes.
constexpr std::uint32_t keyOf(char first, char second) {
    return (0x20u << 24) | (0x20u << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(first)) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(second));
}

// Independent of the locale, unlike std::tolower: 'E' (0x45) becomes 0x45 - 0x41 + 0x61 = 0x65,
// and bytes outside A to Z, UTF-8 bytes included, pass unchanged.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The code as a four-character key: two blanks and the two lowered letters.
std::uint32_t intForISO6391Code(std::string const& code) {
    // The length is counted in bytes and must be checked before code[1] is read. "" and "eng"
    // throw here; a single "é" is two bytes in UTF-8, so it passes and then simply matches no row.
    if (code.size() != 2)
        throw std::runtime_error("invalid language code");
    return keyOf(lowerAscii(code[0]), lowerAscii(code[1]));
}

// Returns a row by value, with strings of its own. Only a wrong length throws here; an unknown
// code of two bytes gives the empty LanguageInfo, and the callers decide what that means.
LanguageInfo languageInfoISOCode(std::string const& code) {
    const std::uint32_t key = intForISO6391Code(code);
    // Finds the first row whose key is not less than the wanted one, in at most 8 comparisons for
    // 184 rows. This relies on kRows being in ascending order of code: a new row put in the wrong
    // place can make itself or its neighbours impossible to find.
    auto const row = std::lower_bound(kRows.begin(), kRows.end(), key, [](Row const& r, std::uint32_t k) {
        return keyOf(r.code[0], r.code[1]) < k;
    });
    // The search stops at the place where the code would stand, so the row must still be compared.
    // "ac" stops at "ae" and is rejected by the key test; "zz" sorts after "zu" and yields end(),
    // which must be tested first because it cannot be dereferenced.
    if (row == kRows.end() || keyOf(row->code[0], row->code[1]) != key)
        return LanguageInfo();
    return LanguageInfo(std::string(row->englishName), std::string(row->nativeName), std::string(row->code));
}

// Turns the empty result into an exception of the same type and text as the one for a wrong
// length, so callers of the name functions cannot tell the two cases apart.
LanguageInfo knownLanguage(std::string const& code) {
    LanguageInfo info = languageInfoISOCode(code);
    if (info.englishName().empty())
        throw std::runtime_error("invalid language code");
    return info;
}

} // namespace

// "EN" gives true and "xx" false, while "eng" leaves through the exception of intForISO6391Code.
bool isValidLanguage(std::string const& code) {
    return !languageInfoISOCode(code).englishName().empty();
}

// The result must be a copy: the LanguageInfo is a temporary that ends with the return statement,
// and a reference into it would dangle. An empty text for "lu" is a valid answer, not a failure.
std::string nativeNameForLanguage(std::string const& code) {
    return knownLanguage(code).nativeName();
}

// Never returns an empty text, since knownLanguage has already thrown in that case.
std::string englishNameForLanguage(std::string const& code) {
    return knownLanguage(code).englishName();
}

} // namespace Languages
} // namespace VtMediaLib
