#include "core/car/company_car_register_json.h"

#include "core/car/company_car_fields.h"
#include "core/car/company_car_register.h"
#include "core/common/day_number.h"
#include "core/common/display_format.h"
#include "core/common/field_spec.h"
#include "core/common/rounding.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace nettora {

namespace {

using Json = nlohmann::json;

// A name or number from the file as a message shows it: on one line, a
// control character (a line break in a key) shown as '?', and a long one
// cut short (at a whole character) so that the message stays a line.
std::string oneLineText(std::string text)
{
    constexpr std::size_t kShown = 40;
    if (text.size() > kShown) {
        std::size_t cut = kShown;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
        text += "...";
    }
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return text;
}

std::string typeName(const Json& j)
{
    if (j.is_string())
        return "a text";
    if (j.is_boolean())
        return "true/false";
    if (j.is_number())
        return "a number";
    if (j.is_null())
        return "null";
    if (j.is_array())
        return "a list";
    return "an object";
}

std::string limitText(const FieldSpec& field, double limit)
{
    return field.kind == FieldKind::Date ? formatDayNumber(static_cast<DayNumber>(limit)) : formatNumber(limit, "0");
}

// "from 0 to 99999999999": the limits of a whole-number field.
std::string limitsOf(const FieldSpec& field)
{
    return "from " + limitText(field, field.lowest.value_or(0.0)) + " to "
        + limitText(field, field.highest.value_or(kLargestAmount));
}

// A number within the limits of a whole-number field, rounded to the whole
// rand or kilometre the field holds.
std::optional<double> wholeNumberOf(const Json& j, const FieldSpec& field)
{
    if (!j.is_number())
        return std::nullopt;
    const double value = j.get<double>();
    if (!std::isfinite(value) || !field.isWithinLimits(value))
        return std::nullopt;
    return roundHalfEven(value, 0);
}

// 0, 1, true or false.
std::optional<double> flagOf(const Json& j)
{
    if (j.is_boolean())
        return j.get<bool>() ? 1.0 : 0.0;
    if ((j.is_number_integer() || j.is_number_unsigned()) && (j == 0 || j == 1))
        return j.get<double>();
    return std::nullopt;
}

// Reads one vehicle, naming it in every message.
class VehicleReader {
public:
    VehicleReader(const Json& object, std::size_t number)
        : object_(object)
        , where_("vehicle " + std::to_string(number))
    {
        if (const auto it = object.find("CCRegNumber"); it != object.end() && it->is_string())
            where_ += " (" + oneLineText(it->get<std::string>()) + ")";
    }

    [[noreturn]] void fail(std::string_view field, const std::string& why) const
    {
        throw BadRegister(where_ + ", " + std::string(field) + ": " + why);
    }

    // Every name of the object is a typed field of a vehicle.
    void checkNames() const
    {
        for (const auto& [name, value] : object_.items()) {
            bool known = false;
            for (const InputField<CompanyCarVehicle>& f : companyCarRecordFields())
                known = known || f.spec->record == name;
            if (!known)
                fail(oneLineText(name), "not a field of a vehicle");
        }
    }

    // The field, when the object gives it, as its FieldSpec takes it.
    void read(const InputField<CompanyCarVehicle>& f, CompanyCarVehicle& v) const
    {
        const FieldSpec& spec = *f.spec;
        const auto it = object_.find(std::string(spec.record));
        if (it == object_.end())
            return;
        const Json& j = *it;
        switch (spec.kind) {
        case FieldKind::Text: {
            if (!j.is_string())
                fail(spec.record, "a text is wanted, not " + typeName(j));
            const std::string s = j.get<std::string>();
            if (s.size() > static_cast<std::size_t>(spec.maxLength))
                fail(spec.record, "at most " + std::to_string(spec.maxLength) + " characters");
            f.storeText(v, s);
            return;
        }
        case FieldKind::Flag: {
            const std::optional<double> flag = flagOf(j);
            if (!flag)
                fail(spec.record, "0, 1, true or false is wanted");
            f.store(v, *flag);
            return;
        }
        case FieldKind::Date: {
            if (!j.is_string())
                fail(spec.record, "a date dd/mm/yyyy is wanted, not " + typeName(j));
            const std::optional<DayNumber> day = parseDayNumber(j.get<std::string>());
            if (!day)
                fail(spec.record, "'" + oneLineText(j.get<std::string>()) + "' is not a date dd/mm/yyyy");
            f.store(v, *day);
            return;
        }
        default:
            if (!j.is_number())
                fail(spec.record, "a number is wanted, not " + typeName(j));
            const std::optional<double> whole = wholeNumberOf(j, spec);
            if (!whole)
                fail(spec.record, "a number " + limitsOf(spec) + " is wanted");
            f.store(v, *whole);
        }
    }

    // The period of use lies inside its fields' limits, the start not
    // after the end.
    void checkPeriod(const CompanyCarVehicle& v) const
    {
        namespace ccf = companycarfield;
        const auto outside = [this](const FieldSpec& field, DayNumber day, DayNumber from) {
            if (day < from || !field.isWithinLimits(day))
                fail(recordName(field),
                    "the date must lie between " + limitText(field, from) + " and "
                        + limitText(field, field.highest.value_or(0.0)));
        };
        outside(ccf::kStartDate, v.ccStartDate, static_cast<DayNumber>(ccf::kStartDate.lowest.value_or(0.0)));
        outside(ccf::kEndDate, v.ccEndDate, static_cast<DayNumber>(ccf::kEndDate.lowest.value_or(0.0)));
        outside(ccf::kEndDate, v.ccEndDate, v.ccStartDate);
    }

private:
    static std::string_view recordName(const FieldSpec& field)
    {
        return field.record.empty() ? field.label : field.record;
    }

    const Json& object_;
    std::string where_;
};

CompanyCarVehicle readVehicle(const Json& j, std::size_t number)
{
    if (!j.is_object())
        throw BadRegister("vehicle " + std::to_string(number) + ": an object is wanted, not " + typeName(j));
    const VehicleReader r(j, number);
    r.checkNames();

    // What a vehicle added in the window starts from.
    CompanyCarVehicle v;
    startWholeYear(v);
    for (const InputField<CompanyCarVehicle>& f : companyCarRecordFields())
        r.read(f, v);
    r.checkPeriod(v);
    // Shown in the window, a vehicle on the SARS fuel table has no actual
    // fuel expenses.
    setSARSTable(v, v.sarsTable == 1);
    return v;
}

// The text as JSON, within the register's size, count and depth.
Json parseRegister(std::string_view text)
{
    if (text.size() > kMostRegisterBytes)
        throw BadRegister("the register is larger than "
            + std::to_string(kMostRegisterBytes / (std::size_t { 1024 } * 1024)) + " MiB, more than the "
            + std::to_string(kMostVehicles) + " vehicles a register holds could take");
    Json j;
    try {
        // Values are counted as they are read: a text of endless small
        // values (a list of a million zeros) is refused long before it
        // fills the memory.
        // A register nests three deep (the register, its list of vehicles,
        // a vehicle); far deeper nesting is no register either.
        std::size_t values = 0;
        const Json::parser_callback_t count = [&values](int depth, Json::parse_event_t event, Json&) {
            const bool counted = event == Json::parse_event_t::value || event == Json::parse_event_t::object_start
                || event == Json::parse_event_t::array_start;
            if (counted && ++values > kMostRegisterValues)
                throw BadRegister("the register holds more values than " + std::to_string(kMostVehicles)
                    + " vehicles, the most a register holds, could have");
            if (depth > kMostRegisterDepth)
                throw BadRegister("the register nests lists or objects " + std::to_string(kMostRegisterDepth)
                    + " deep and more, far deeper than a register's vehicles");
            return true;
        };
        j = Json::parse(text.begin(), text.end(), count);
    } catch (const Json::exception& e) {
        // nlohmann's text starts with its own tag; the rest says where. A
        // number too large for any figure (1e400, 400 digits) is told so.
        std::string why = e.what();
        if (const std::size_t at = why.find("] "); at != std::string::npos)
            why = why.substr(at + 2);
        throw BadRegister("not JSON: " + why);
    }
    return j;
}

// The register's own fields beside its vehicles: the code 3802 total and
// whether it is split by itself.
void readRegisterTotals(const Json& j, CompanyCarRegister& reg)
{
    if (const auto it = j.find("Actual3802"); it != j.end()) {
        const FieldSpec& total = companycarfield::kActual3802;
        if (!it->is_number())
            throw BadRegister("Actual3802: a number is wanted, not " + typeName(*it));
        const std::optional<double> v = wholeNumberOf(*it, total);
        if (!v)
            throw BadRegister("Actual3802: a number " + limitsOf(total) + " is wanted");
        reg.actual3802 = *v;
    }
    if (const auto it = j.find("AutoSplit3802"); it != j.end()) {
        const std::optional<double> v = flagOf(*it);
        if (!v)
            throw BadRegister("AutoSplit3802: 0, 1, true or false is wanted");
        reg.autoSplit3802 = static_cast<std::int16_t>(*v);
    }
}

} // namespace

CompanyCarRegister readCompanyCarRegister(std::string_view text)
{
    const Json j = parseRegister(text);
    if (!j.is_object())
        throw BadRegister("the register must be a JSON object, not " + typeName(j));

    for (const auto& [name, value] : j.items()) {
        if (name != "Actual3802" && name != "AutoSplit3802" && name != "CurrentVehicle" && name != "vehicles")
            throw BadRegister(oneLineText(name) + ": not a field of the register");
    }
    CompanyCarRegister reg;
    readRegisterTotals(j, reg);
    if (const auto it = j.find("vehicles"); it != j.end()) {
        if (!it->is_array())
            throw BadRegister("vehicles: a list of vehicles is wanted, not " + typeName(*it));
        if (it->size() > kMostVehicles)
            throw BadRegister("vehicles: at most 32767 vehicles");
        for (std::size_t i = 0; i < it->size(); ++i)
            reg.vehicles.push_back(readVehicle((*it)[i], i + 1));
    }
    reg.vehicleCount = static_cast<std::int16_t>(reg.vehicles.size());
    reg.currentVehicle = reg.vehicleCount > 0 ? 1 : 0;
    if (const auto it = j.find("CurrentVehicle"); it != j.end()) {
        const bool whole = it->is_number_integer() || it->is_number_unsigned();
        const long long n = whole ? it->get<long long>() : -1;
        if (reg.vehicleCount == 0 && whole && n == 0)
            return reg;
        if (!whole || n < 1 || n > reg.vehicleCount)
            throw BadRegister(
                "CurrentVehicle: a vehicle number from 1 to " + std::to_string(reg.vehicleCount) + " is wanted");
        reg.currentVehicle = static_cast<std::int16_t>(n);
    }
    return reg;
}

std::string readRegisterFile(const std::string& name)
{
    // The name goes to the system as a C string: a NUL in it would open the
    // file named by the part before it.
    if (name.find('\0') != std::string::npos)
        throw BadRegister("the file name holds a NUL character");
    std::FILE* file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
    if (!file)
        throw BadRegister("cannot read " + name + ": " + std::strerror(errno));
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(
        name == "-" ? nullptr : file, [](std::FILE* f) { return std::fclose(f); });
    // Read to the limit and a byte beyond: an endless file (/dev/zero) stops
    // there instead of filling the memory.
    std::string text;
    char piece[64 * 1024];
    while (text.size() <= kMostRegisterBytes) {
        const std::size_t got = std::fread(piece, 1, sizeof piece, file);
        text.append(piece, got);
        if (got < sizeof piece)
            break;
    }
    if (std::ferror(file))
        throw BadRegister(
            "cannot read " + (name == "-" ? std::string("standard input") : name) + ": " + std::strerror(errno));
    if (text.size() > kMostRegisterBytes)
        throw BadRegister((name == "-" ? std::string("standard input") : name) + " is larger than "
            + std::to_string(kMostRegisterBytes / (std::size_t { 1024 } * 1024))
            + " MiB, more than any register could be");
    return text;
}

std::string companyCarRegisterJson(const CompanyCarRegister& reg)
{
    Json vehicles = Json::array();
    for (const CompanyCarVehicle& v : reg.vehicles) {
        Json vehicle = Json::object();
        for (const InputField<CompanyCarVehicle>& f : companyCarRecordFields()) {
            const std::string name(f.spec->record);
            switch (f.spec->kind) {
            case FieldKind::Text:
                vehicle[name] = f.loadText(v);
                break;
            case FieldKind::Date:
                vehicle[name] = formatDayNumber(static_cast<DayNumber>(f.load(v)));
                break;
            case FieldKind::Flag:
                vehicle[name] = f.load(v) != 0.0 ? 1 : 0;
                break;
            default:
                vehicle[name] = f.load(v);
            }
        }
        vehicles.push_back(std::move(vehicle));
    }
    Json j = { { "Actual3802", reg.actual3802 }, { "AutoSplit3802", reg.autoSplit3802 != 0 ? 1 : 0 },
        { "CurrentVehicle", reg.currentVehicle }, { "vehicles", std::move(vehicles) } };
    return j.dump(2);
}

} // namespace nettora
