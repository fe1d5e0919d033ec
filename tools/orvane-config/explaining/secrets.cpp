// Hazards: secrets in the command line. The rule is in docs/security.md; none of them is ever shown.
#include "explaining/hazard_rules.hpp"
#include "reference/flag_texts.hpp"
#include "text/lists.hpp"
#include "text/quoting.hpp"
#include "text/spelling.hpp"

#include "qel/i18n/convert.hpp"

#include <array>
#include <cmath>
#include <map>

namespace orvane::hazards {
namespace {

constexpr std::u16string_view secret_words =
    u" password passwd pwd passphrase passcode secret secrets token apikey credential credentials ";
constexpr std::u16string_view words_before_key =
    u" api access secret private signing encryption auth account ";
/// Of a name that says where the secret is, or something about it.
constexpr std::u16string_view harmless_ends =
    u" file path dir directory url uri name id hint length policy ttl timeout expiry env store type count ";
constexpr std::u16string_view harmless_values = u" true false yes no on off none null required optional ";

/// Of a file that has a pass phrase in it.
constexpr std::u16string_view file_words = u" passphrase phrase key pem file ";

bool has_word(std::u16string_view words, const std::u16string& word) {
    return words.find(u" " + word + u" ") != words.npos;
}

enum class Letter { upper, lower, digit, other };

Letter letter_of(char16_t c) {
    if (c >= u'0' && c <= u'9') return Letter::digit;
    if (c >= u'a' && c <= u'z') return Letter::lower;
    return c >= u'A' && c <= u'Z' ? Letter::upper : Letter::other;
}

/// "dbPassword_2" is db, password.
std::vector<std::u16string> words_in(const std::u16string& name) {
    std::u16string spaced;
    for (std::size_t i = 0; i != name.size(); ++i) {
        const Letter kind = letter_of(name[i]);
        const bool begins = kind == Letter::upper && i != 0 && letter_of(name[i - 1]) == Letter::lower;
        if (begins) spaced += u' ';
        spaced += kind == Letter::upper || kind == Letter::lower ? name[i] : u' ';
    }
    return split_words(lower(spaced), u" ");
}

bool is_name_of_secret(const std::u16string& name) {
    const auto words = words_in(name);
    if (words.empty() || has_word(harmless_ends, words.back())) return false;
    for (std::size_t i = 0; i != words.size(); ++i)
        if (has_word(secret_words, words[i]) ||
            (i != 0 && words[i] == u"key" && has_word(words_before_key, words[i - 1])))
            return true;
    return false;
}

/// Whether the value says where the secret is, or is too plain to be one.
bool is_no_secret(const std::u16string& value) {
    return value.empty() || has_word(harmless_values, lower(value)) || is_one_of(value[0], u"/$@<") ||
           value.starts_with(u"./") || value.substr(1, 2) == u":\\" || value.starts_with(u"%");
}

double entropy_of(std::u16string_view text) {
    std::map<char16_t, double> counts;
    for (const char16_t c : text)
        ++counts[c];
    double bits = 0;
    for (const auto& [c, count] : counts)
        bits -= count / double(text.size()) * std::log2(count / double(text.size()));
    return bits;
}

/// 20 or more letters and digits in a row that no word and no number has: all three kinds, changing at every third
/// character or more often, with at least 3.5 bits in each.
bool looks_random(const std::u16string& value) {
    for (std::size_t begin = 0; begin < value.size();) {
        std::size_t end = begin, changes = 0;
        std::array<bool, 4> kinds{};
        for (; end != value.size() && letter_of(value[end]) != Letter::other; ++end) {
            kinds.at(static_cast<std::size_t>(letter_of(value[end]))) = true;
            if (end != begin && letter_of(value[end]) != letter_of(value[end - 1])) ++changes;
        }
        const std::size_t length = end - begin;
        if (length >= 20 && kinds[0] && kinds[1] && kinds[2] && changes * 3 >= length &&
            entropy_of(std::u16string_view(value).substr(begin, length)) >= 3.5)
            return true;
        begin = end + 1;
    }
    return false;
}

/// "https://user:password@host".
bool has_password_in_url(const std::u16string& value) {
    const std::size_t scheme = value.find(u"://");
    if (scheme == value.npos) return false;
    const std::u16string_view authority =
        std::u16string_view(value).substr(scheme + 3, value.find(u'/', scheme + 3) - scheme - 3);
    const std::size_t at = authority.rfind(u'@'), colon = authority.find(u':');
    return at != authority.npos && colon < at && colon + 1 != at;
}

const char* why_secret(const std::u16string& name, const std::u16string& value) {
    if (has_password_in_url(value)) return "its value has a password in a URL";
    if (is_name_of_secret(name) && !is_no_secret(value)) return "its name is that of a secret";
    if (value.find(u"-----BEGIN") != value.npos || looks_random(value)) return "its value looks like a key";
    return nullptr;
}

} // namespace

void secret_in_data(const AcceptedLine& accepted, WarningCollector& warnings) {
    const auto& counted = accepted.settings.user_data();
    for (const Occurrence& one : accepted.line) {
        if (one[0].text != flag::user_data) continue;
        const Answer alone = ask(CommandLine{one});
        for (const auto& entry : alone.settings.user_data())
            if (const char* const why = why_secret(entry.first, entry.second);
                why != nullptr && contains(counted, entry))
                warnings.about_secret(one, " (" + shown(entry.first) + "): " + why);
    }
}

void secret_for_file(const AcceptedLine& accepted, WarningCollector& warnings) {
    const Occurrence* const given = accepted.last(flag::https_key_passphrase_file);
    if (given == nullptr || given->back().text.find_first_of(u"/\\.") != std::u16string::npos) return;
    for (const std::u16string& word : words_in(given->back().text))
        if (has_word(file_words, word)) return;
    warnings.about_secret(*given, ": the value looks like the pass phrase, not like a path to its file");
}

} // namespace orvane::hazards
