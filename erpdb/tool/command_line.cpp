/*
 * Turns the tool's argument list into an Arguments value. The first word picks the command.
 * Options are then read in one pass, each accepted only for its own commands, and everything else
 * is gathered as positionals. Bind specs become typed values through parseParam, dates through
 * parseIsoDate and counts through inRange. Seeding ranges are checked only after all options are
 * read, and every bad input ends in std::invalid_argument.
 */
#include "command_line.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "rtl/c_number.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace erpdb::tool {

const char* const kUsage =
    "usage:\n"
    "  erpdb create --db FILE\n"
    "  erpdb seed --db FILE [--start YYYY-MM-DD] [--days N] [--heads-per-day N] [--seed N]\n"
    "  erpdb exec --db FILE [--user NAME] [-p BIND]... SCRIPT\n"
    "  erpdb query --db FILE [--user NAME] [-p BIND]... \"STATEMENT\"\n"
    "  erpdb --help\n"
    "BIND is NAME=float:V, NAME=int:V, NAME=text:V or NAME=date:YYYY-MM-DD[ HH:MM:SS];\n"
    "--user is the database user the session reports (default VORLA);\n"
    "--days runs from 1 to 36600, --heads-per-day from 1 to 100000; the sample's dates\n"
    "reach 10 days before --start and 2 days after the last day seeded, so --start\n"
    "may be 0001-01-11 at the earliest and the last day 9999-12-29 at the latest.\n";

namespace {

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS".
rtl::DateTime parseIsoDate(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char extra = 0;
    // The trailing %c catches anything after the seconds and makes n equal 7, so extra text is
    // refused. An n of 4 or 5 means a partial time, which is refused too.
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &extra);
    // With a date alone, the length must be exactly 10. This refuses trailing text as well as
    // one-digit month or day fields.
    if ((n != 3 && n != 6) || (n == 3 && text.size() != 10)) throw std::invalid_argument("bad date: " + text);
    try {
        return rtl::encodeDateTime(y, mo, d, h, mi, s);
    } catch (const rtl::Exception&) {
        throw std::invalid_argument("bad date: " + text);
    }
}

long long inRange(const std::string& option, const std::string& text, long long most) {
    const auto v = rtl::tryStrToInt64(text);
    if (!v || *v < 1 || *v > most)
        throw std::invalid_argument(option + " needs a whole number from 1 to " + std::to_string(most) + ": " + text);
    return *v;
}

constexpr long long kMostDays = 36600;  // a hundred years
constexpr long long kMostHeadsPerDay = 100000;

// Every date the sample writes must be one the product can hold.
void checkSeedDays(const SeedOptions& seed) {
    // The start may carry a time of day; only its whole day counts.
    const double first = std::floor(seed.start.days);
    if (first < earliestSeedStart().days)
        throw std::invalid_argument("--start is before 0001-01-11: the sample's dates reach " +
                                    std::to_string(kSeedDaysBefore) + " days before it, into year 0");
    // The last seeded day is first + days - 1, so --days 1 seeds the start day alone.
    if (first + seed.days - 1 > latestSeedDay().days)
        throw std::invalid_argument("--start and --days reach past 9999-12-29: the sample's dates reach " +
                                    std::to_string(kSeedDaysAfter) + " days after the last day, past 9999-12-31");
}

}  // namespace

db::BindValue parseParam(const std::string& spec) {
    const auto eq = spec.find('=');
    // The colon is sought after '=', so the type sits between the two and the value keeps any
    // later colons, such as those in a time.
    const auto colon = eq == std::string::npos ? std::string::npos : spec.find(':', eq);
    if (eq == std::string::npos || eq == 0 || colon == std::string::npos)
        throw std::invalid_argument("bad parameter (NAME=type:value): " + spec);
    db::BindValue b;
    b.name = spec.substr(0, eq);
    // A leading ':' is dropped, so ":x=int:1" and "x=int:1" name the same bind.
    if (b.name.front() == ':') b.name.erase(0, 1);
    const std::string type = spec.substr(eq + 1, colon - eq - 1);
    const std::string value = spec.substr(colon + 1);
    if (type == "float") {
        b.type = db::ParamType::Float;
        const auto v = rtl::parseCNumber(value);
        // Infinities and NaN are refused even when they parse.
        if (!v || !std::isfinite(*v)) throw std::invalid_argument("bad float for " + b.name + ": " + value);
        b.value = rtl::Variant(*v);
    } else if (type == "int") {
        b.type = db::ParamType::Integer;
        const auto v = rtl::tryStrToInt64(value);
        if (!v) throw std::invalid_argument("bad int for " + b.name + ": " + value);
        b.value = rtl::Variant::int64(*v);
    } else if (type == "text") {
        b.type = db::ParamType::String;
        // An empty text value binds null.
        b.value = value.empty() ? rtl::Variant::null() : rtl::Variant(value);
    } else if (type == "date") {
        b.type = db::ParamType::DateTime;
        b.value = rtl::Variant(parseIsoDate(value));
    } else {
        throw std::invalid_argument("unknown parameter type " + type + " (float, int, text, date)");
    }
    return b;
}

bool asksForHelp(const std::vector<std::string>& args) {
    // -h or --help anywhere in the list counts, whatever else the list holds.
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") return true;
    return false;
}

Arguments parseArguments(const std::vector<std::string>& args) {
    if (args.empty()) throw std::invalid_argument("no command");
    Arguments a;
    const std::string& cmd = args[0];
    if (cmd == "create") a.command = Command::Create;
    else if (cmd == "seed") a.command = Command::Seed;
    else if (cmd == "exec") a.command = Command::Exec;
    else if (cmd == "query") a.command = Command::Query;
    else throw std::invalid_argument("unknown command: " + cmd);

    const bool runsStatements = a.command == Command::Exec || a.command == Command::Query;
    std::vector<std::string> positional;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Consumes the next argument by moving i past it, so the loop skips that argument. An
        // option given last throws.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        // An option meant for another command falls through to the unknown-option error, and a
        // lone "-" is taken as positional. Repeated options keep their last value, except -p,
        // which adds a bind each time.
        if (arg == "--db") a.db = value();
        else if (arg == "--start" && a.command == Command::Seed) a.seed.start = parseIsoDate(value());
        else if (arg == "--days" && a.command == Command::Seed)
            a.seed.days = static_cast<int>(inRange(arg, value(), kMostDays));
        else if (arg == "--heads-per-day" && a.command == Command::Seed)
            a.seed.headsPerDay = static_cast<int>(inRange(arg, value(), kMostHeadsPerDay));
        else if (arg == "--seed" && a.command == Command::Seed)
            a.seed.seed = static_cast<uint64_t>(inRange(arg, value(), std::numeric_limits<long long>::max()));
        else if (arg == "-p" && runsStatements) a.params.push_back(parseParam(value()));
        else if (arg == "--user" && runsStatements) a.user = value();
        else if (arg.size() > 1 && arg[0] == '-') throw std::invalid_argument("unknown option: " + arg);
        else positional.push_back(arg);
    }
    if (a.db.empty()) throw std::invalid_argument("--db FILE is required");
    const size_t wanted = (a.command == Command::Exec || a.command == Command::Query) ? 1 : 0;
    // When no positional is wanted, reaching here means the list is nonempty, so front() has an
    // element.
    if (positional.size() != wanted)
        throw std::invalid_argument(wanted ? "one " + std::string(a.command == Command::Exec ? "SCRIPT" : "STATEMENT") +
                                                 " argument expected"
                                           : "unexpected argument: " + positional.front());
    // This check runs after the loop, so --start and --days may come in any order.
    if (a.command == Command::Seed) checkSeedDays(a.seed);
    if (a.command == Command::Exec) a.script = positional[0];
    if (a.command == Command::Query) a.statement = positional[0];
    return a;
}

}  // namespace erpdb::tool
