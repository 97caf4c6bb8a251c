#include "framework/util/options.h"

#include <algorithm>

namespace cdf {
namespace {

// The start of a message: a grave accent and the name as a command line spells it.
std::string quoteOption(const std::string& name, COptions::LengthType length) {
    return (length == COptions::LongOpt ? "`--" : "`-") + name;
}

[[noreturn]] void throwNameError(const std::string& name, const char* complaint) {
    throw COptions::APIError('`' + name + "': " + complaint);
}

bool hasWhiteSpace(const std::string& name) {
    return name.find_first_of(" \t\n\r\f\v") != std::string::npos;
}

} // namespace

void COptions::addOpt(const std::string& shortName, const std::string& longName, ArgType argType,
                      std::string defaultValue, RepeatType repeatType) {
    std::lock_guard guard(_lock);
    if (_parsed) {
        throw APIError("cannot add options after parse() was called");
    }
    checkArgs(shortName, longName, argType, defaultValue);
    addValidOpt(shortName, {ShortOpt, argType, repeatType}, defaultValue);
    addValidOpt(longName, {LongOpt, argType, repeatType}, defaultValue);
}

void COptions::checkArgs(const std::string& shortName, const std::string& longName, ArgType argType,
                         const std::string& defaultValue) {
    if (shortName.size() > 1) {
        throwNameError(shortName, "a short option cannot specify more than one option");
    }
    if (hasWhiteSpace(shortName)) {
        throwNameError(shortName, "a short option cannot be whitespace");
    }
    if (shortName.starts_with('-')) {
        throwNameError(shortName, "a short option cannot be `-'");
    }
    if (shortName.empty() && longName.empty()) {
        throw APIError("short and long option cannot both be empty");
    }
    if (hasWhiteSpace(longName)) {
        throwNameError(longName, "a long option cannot contain whitespace");
    }
    if (longName.starts_with('-')) {
        throwNameError(longName, "a long option must not contain a leading `-'");
    }
    if (!defaultValue.empty() && argType != NeedArg) {
        throw APIError("a default value can be specified only for options requiring an argument");
    }
}

void COptions::addValidOpt(const std::string& name, const OptionDetails& details,
                           const std::string& defaultValue) {
    if (name.empty()) {
        return;
    }
    if (!_declared.emplace(name, details).second) {
        throwNameError(name, "duplicate option");
    }
    if (!defaultValue.empty()) {
        setOpt(name, defaultValue, details.repeat);
    }
}

void COptions::setOpt(const std::string& name, const std::string& value, RepeatType repeatType) {
    Texts& values = _values[name];
    if (repeatType == NoRepeat) {
        values.clear();
    }
    values.push_back(value);
}

COptions::Texts COptions::parse(const Texts& arguments) {
    std::lock_guard guard(_lock);
    if (_parsed) {
        throw APIError("cannot call parse() more than once on the same Option instance");
    }
    _parsed = true;

    Texts plain;
    bool optionsEnded = false;
    for (SCursor cursor{arguments, 1, {}}; cursor.index < arguments.size(); ++cursor.index) {
        const std::string& argument = arguments[cursor.index];
        if (optionsEnded || !argument.starts_with('-')) {
            plain.push_back(argument);
        } else if (argument == "-" || argument == "--") {
            optionsEnded = true;
        } else if (argument.starts_with("--")) {
            parseLongOption(cursor);
        } else {
            parseShortOptions(cursor);
        }
    }
    return plain;
}

COptions::Texts COptions::parse(int argc, const char* const* argv) {
    return parse(Texts(argv, argv + std::max(argc, 0)));
}

void COptions::parseLongOption(SCursor& cursor) {
    const std::string& argument = cursor.arguments[cursor.index];
    const std::size_t equals = argument.find('=', 2);
    const std::string name = argument.substr(0, equals).substr(2);
    const OptionDetails& details = checkOpt(name, LongOpt);
    if (equals == std::string::npos) {
        takeOption(cursor, name, details);
        return;
    }
    const std::string value = argument.substr(equals + 1);
    if (details.arg == NoArg && !value.empty()) {
        throw BadOpt('`' + argument + "': option does not take an argument");
    }
    setOpt(name, value, details.repeat);
    checkNotRepeated(cursor, name, details);
}

void COptions::parseShortOptions(SCursor& cursor) {
    const std::string& group = cursor.arguments[cursor.index];
    for (std::size_t position = 1; position < group.size(); ++position) {
        const std::string name(1, group[position]);
        const OptionDetails& details = checkOpt(name, ShortOpt);
        if (details.arg == NeedArg && position + 1 < group.size()) {
            setOpt(name, group.substr(position + 1), details.repeat);
            checkNotRepeated(cursor, name, details);
            return;
        }
        takeOption(cursor, name, details);
    }
}

// An option with no value attached: a flag, or one whose value is the next argument.
void COptions::takeOption(SCursor& cursor, const std::string& name, const OptionDetails& details) {
    checkNotRepeated(cursor, name, details);
    if (details.arg == NoArg) {
        setOpt(name, "1", details.repeat);
    } else if (++cursor.index < cursor.arguments.size()) {
        setOpt(name, cursor.arguments[cursor.index], details.repeat);
    } else {
        throw BadOpt(quoteOption(name, name.size() > 1 ? LongOpt : ShortOpt) +
                     "' option requires an argument");
    }
}

void COptions::checkNotRepeated(SCursor& cursor, const std::string& name, const OptionDetails& details) {
    if (details.repeat == NoRepeat && !cursor.seen.insert(name).second) {
        throw BadOpt(quoteOption(name, details.length) + ":' option cannot be repeated");
    }
}

const COptions::OptionDetails& COptions::checkOpt(const std::string& name, LengthType usedAs) const {
    const auto found = _declared.find(name);
    if (found == _declared.end()) {
        throw BadOpt("invalid option: " + quoteOption(name, usedAs) + "'");
    }
    return found->second;
}

bool COptions::isSet(const std::string& name) const {
    std::lock_guard guard(_lock);
    checkOptIsValid(name);
    return _values.contains(name);
}

std::string COptions::optArg(const std::string& name) const {
    const Texts values =
        valuesOf(name, NoRepeat, "': is a repeating option -- use argVec() to get its arguments");
    return values.empty() ? std::string() : values.front();
}

COptions::Texts COptions::argVec(const std::string& name) const {
    return valuesOf(name, Repeat, "': is a non-repeating option -- use optArg() to get its argument");
}

COptions::Texts COptions::valuesOf(const std::string& name, RepeatType expected,
                                   const char* otherwise) const {
    std::lock_guard guard(_lock);
    const OptionDetails& details = checkOptHasArg(name);
    if (details.repeat != expected) {
        throw APIError(quoteOption(name, details.length) + otherwise);
    }
    const auto found = _values.find(name);
    return found == _values.end() ? Texts() : found->second;
}

const COptions::OptionDetails& COptions::checkOptIsValid(const std::string& name) const {
    if (!_parsed) {
        throw APIError("cannot lookup options before calling parse()");
    }
    if (!_declared.contains(name)) {
        throwNameError(name, "invalid option");
    }
    return _declared.at(name);
}

const COptions::OptionDetails& COptions::checkOptHasArg(const std::string& name) const {
    const OptionDetails& details = checkOptIsValid(name);
    if (details.arg == NoArg) {
        throw APIError(quoteOption(name, details.length) + "': option does not take arguments");
    }
    return details;
}

} // namespace cdf
