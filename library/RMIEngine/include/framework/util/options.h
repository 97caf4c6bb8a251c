#pragma once

#include "framework/util/exception.h"
#include "framework/util/lock.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace cdf {

// A command-line parser: declare the options, parse once, then look them up. The short and the long
// name of an option keep separate values.
class COptions {
public:
    using Texts = std::vector<std::string>;

    enum LengthType { ShortOpt, LongOpt };
    enum ArgType { NeedArg, NoArg };
    enum RepeatType { Repeat, NoRepeat };

    // A fault of the calling program.
    class APIError : public CException {
        using CException::CException;
    };
    // A fault of the command line.
    class BadOpt : public CException {
        using CException::CException;
    };
    class BadQuote : public CException {
        using CException::CException;
    };

    // One of the names may be empty. A default counts as a value that was given first.
    void addOpt(const std::string& shortName, const std::string& longName, ArgType argType = NoArg,
                std::string defaultValue = {}, RepeatType repeatType = NoRepeat);

    // Both skip the program name and return the plain arguments.
    Texts parse(const Texts& arguments);
    Texts parse(int argc, const char* const* argv);

    bool isSet(const std::string& name) const;
    std::string optArg(const std::string& name) const;
    Texts argVec(const std::string& name) const;

    // Cuts a line into words, with the quoting of a shell and none of its substitutions.
    static Texts split(const std::string& line);

private:
    struct OptionDetails {
        LengthType length;
        ArgType arg;
        RepeatType repeat;
    };

    // Where parse() stands.
    struct SCursor {
        const Texts& arguments;
        std::size_t index;
        std::set<std::string> seen;
    };

    static void checkArgs(const std::string& shortName, const std::string& longName, ArgType argType,
                          const std::string& defaultValue);
    void addValidOpt(const std::string& name, const OptionDetails& details, const std::string& defaultValue);
    void setOpt(const std::string& name, const std::string& value, RepeatType repeatType);

    void parseLongOption(SCursor& cursor);
    void parseShortOptions(SCursor& cursor);
    void takeOption(SCursor& cursor, const std::string& name, const OptionDetails& details);
    static void checkNotRepeated(SCursor& cursor, const std::string& name, const OptionDetails& details);
    const OptionDetails& checkOpt(const std::string& name, LengthType usedAs) const;

    const OptionDetails& checkOptIsValid(const std::string& name) const;
    const OptionDetails& checkOptHasArg(const std::string& name) const;
    Texts valuesOf(const std::string& name, RepeatType expected, const char* otherwise) const;

    std::map<std::string, OptionDetails> _declared;
    std::map<std::string, Texts> _values;
    bool _parsed = false;
    mutable CLightLock _lock;
};

} // namespace cdf
