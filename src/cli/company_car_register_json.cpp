/*
 * Turns JSON text into a CompanyCarRegister, or throws BadRegister with a message that names the
 * place at fault. The top-level names are checked first, then each vehicle starts from defaults,
 * takes the fields its object gives, and is checked as a whole. The vehicle fields and their
 * limits come from the companyCarRecordFields table, so a field added there is accepted here
 * without another list to update. An unknown name, a wrong type or a value outside its limits ends
 * the read instead of being skipped.
 */
#include "cli/company_car_register_json.h"

#include "core/car/company_car_fields.h"
#include "core/car/company_car_register.h"
#include "core/common/day_number.h"
#include "core/common/display_format.h"
#include "core/common/field_spec.h"
#include "core/common/rounding.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>

namespace nettora::cli {

namespace {

using Json = nlohmann::json;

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
    // Parsed text yields no other kind, so what is left is an object.
    return "an object";
}

std::string limitText(const FieldSpec& field, double limit)
{
    // Date limits are kept as day numbers, which would mean nothing to the user, so they are
    // written as dates.
    return field.kind == FieldKind::Date ? formatDayNumber(static_cast<DayNumber>(limit)) : formatNumber(limit, "0");
}

// "from 0 to 99999999999": the limits of a whole-number field.
std::string limitsOf(const FieldSpec& field)
{
    // A field without a limit of its own is described with 0 or kLargestAmount.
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
    // The limits are tested on the value as given, before rounding: with a lowest of 0, -0.4 is
    // refused although it would round to 0.
    if (!std::isfinite(value) || !field.isWithinLimits(value))
        return std::nullopt;
    // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
    return roundHalfEven(value, 0);
}

// 0, 1, true or false.
std::optional<double> flagOf(const Json& j)
{
    if (j.is_boolean())
        return j.get<bool>() ? 1.0 : 0.0;
    // Only whole-number literals pass: 1 is taken, while 1.0 is a floating-point value in the
    // parsed JSON and is refused, as is the text "1".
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
        // This runs before any field is checked, so the registration number is added only if it is
        // a text. The second vehicle might then be named "vehicle 2 (ABC 123)", or just "vehicle
        // 2".
        if (const auto it = object.find("CCRegNumber"); it != object.end() && it->is_string())
            where_ += " (" + it->get<std::string>() + ")";
    }

    [[noreturn]] void fail(std::string_view field, const std::string& why) const
    {
        throw BadRegister(where_ + ", " + std::string(field) + ": " + why);
    }

    // Every name of the object is a typed field of a vehicle.
    void checkNames() const
    {
        for (const auto& [name, value] : object_.items()) {
            // A misspelt name would otherwise go unnoticed, since read looks up only the names it
            // knows and treats a missing one as not given.
            bool known = false;
            for (const CompanyCarRecordField& f : companyCarRecordFields())
                known = known || f.record == name;
            if (!known)
                fail(name, "not a field of a vehicle");
        }
    }

    // The field, when the object gives it, as its FieldSpec takes it.
    void read(const CompanyCarRecordField& f, CompanyCarVehicle& v) const
    {
        // A field the object leaves out keeps the value the vehicle started with.
        const auto it = object_.find(std::string(f.record));
        if (it == object_.end())
            return;
        const Json& j = *it;
        const FieldSpec& spec = *f.input.spec;
        switch (spec.kind) {
        case FieldKind::Text: {
            if (!j.is_string())
                fail(f.record, "a text is wanted, not " + typeName(j));
            const std::string s = j.get<std::string>();
            if (s.size() > static_cast<std::size_t>(spec.maxLength))
                fail(f.record, "at most " + std::to_string(spec.maxLength) + " characters");
            f.input.storeText(v, s);
            return;
        }
        case FieldKind::Flag: {
            const std::optional<double> flag = flagOf(j);
            if (!flag)
                fail(f.record, "0, 1, true or false is wanted");
            f.input.store(v, *flag);
            return;
        }
        case FieldKind::Date: {
            if (!j.is_string())
                fail(f.record, "a date dd/mm/yyyy is wanted, not " + typeName(j));
            const std::optional<DayNumber> day = parseDayNumber(j.get<std::string>());
            if (!day)
                fail(f.record, "'" + j.get<std::string>() + "' is not a date dd/mm/yyyy");
            f.input.store(v, *day);
            return;
        }
        default:
            if (!j.is_number())
                fail(f.record, "a number is wanted, not " + typeName(j));
            // The type is already settled above, so an empty result here means the number is
            // outside the limits, and the message can quote them.
            const std::optional<double> whole = wholeNumberOf(j, spec);
            if (!whole)
                fail(f.record, "a number " + limitsOf(spec) + " is wanted");
            f.input.store(v, *whole);
        }
    }

    // The period of use lies inside its fields' limits, the start not
    // after the end.
    void checkPeriod(const CompanyCarVehicle& v) const
    {
        namespace ccf = companycarfield;
        // The lower bound is passed in rather than taken from the field, so the same test can hold
        // the end date against the start date. The upper bound is the field's own in each call.
        const auto outside = [this](const FieldSpec& field, DayNumber day, DayNumber from) {
            if (day < from || !field.isWithinLimits(day))
                fail(recordName(field),
                    "the date must lie between " + limitText(field, from) + " and "
                        + limitText(field, field.highest.value_or(0.0)));
        };
        outside(ccf::kStartDate, v.ccStartDate, static_cast<DayNumber>(ccf::kStartDate.lowest.value_or(0.0)));
        outside(ccf::kEndDate, v.ccEndDate, static_cast<DayNumber>(ccf::kEndDate.lowest.value_or(0.0)));
        // The start date has passed its own limits by now. An end equal to the start is accepted,
        // giving a period of one day.
        outside(ccf::kEndDate, v.ccEndDate, v.ccStartDate);
    }

private:
    static std::string_view recordName(const FieldSpec& field)
    {
        // The match is on the address of the FieldSpec, not its contents, so the table must point
        // at the same objects checkPeriod uses; with no match the message falls back to the label.
        for (const CompanyCarRecordField& f : companyCarRecordFields())
            if (f.input.spec == &field)
                return f.record;
        return field.label;
    }

    // Held by reference: the parsed object must outlive the reader, as it does within readVehicle.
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
    // The defaults must come before the reads, or they would overwrite the dates the object gives.
    startWholeYear(v);
    for (const CompanyCarRecordField& f : companyCarRecordFields())
        r.read(f, v);
    // The period is checked only after all fields are read, because a file may give one date and
    // leave the other at its default, and the pair still has to agree.
    r.checkPeriod(v);
    // Shown in the window, a vehicle on the SARS fuel table has no actual
    // fuel expenses.
    setSARSTable(v, v.sarsTable == 1);
    return v;
}

} // namespace

CompanyCarRegister readCompanyCarRegister(std::string_view text)
{
    Json j;
    try {
        j = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // nlohmann's text starts with its own tag; the rest says where.
        std::string why = e.what();
        // The library's message begins with a bracketed tag such as
        // "[json.exception.parse_error.101] ", so the text after the first "] " is kept; without
        // one the message stays whole.
        if (const std::size_t at = why.find("] "); at != std::string::npos)
            why = why.substr(at + 2);
        throw BadRegister("not JSON: " + why);
    }
    if (!j.is_object())
        throw BadRegister("the register must be a JSON object, not " + typeName(j));

    CompanyCarRegister reg;
    for (const auto& [name, value] : j.items()) {
        if (name != "Actual3802" && name != "AutoSplit3802" && name != "CurrentVehicle" && name != "vehicles")
            throw BadRegister(name + ": not a field of the register");
    }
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
    if (const auto it = j.find("vehicles"); it != j.end()) {
        if (!it->is_array())
            throw BadRegister("vehicles: a list of vehicles is wanted, not " + typeName(*it));
        // The count and the current number are held as 16-bit integers, so a longer list has to be
        // refused before the casts below.
        if (it->size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
            throw BadRegister("vehicles: at most 32767 vehicles");
        for (std::size_t i = 0; i < it->size(); ++i)
            reg.vehicles.push_back(readVehicle((*it)[i], i + 1));
    }
    reg.vehicleCount = static_cast<std::int16_t>(reg.vehicles.size());
    // Without a CurrentVehicle in the file the first vehicle is current, or 0 when there are none.
    reg.currentVehicle = reg.vehicleCount > 0 ? 1 : 0;
    if (const auto it = j.find("CurrentVehicle"); it != j.end()) {
        const bool whole = it->is_number_integer() || it->is_number_unsigned();
        const long long n = whole ? it->get<long long>() : -1;
        // In an empty register 0 is the one number accepted, matching the default just set; with
        // vehicles present, 0 falls to the range test below and is refused.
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
    if (name == "-") {
        std::ostringstream text;
        // Empty input leaves the text empty, which the parser then refuses as not JSON.
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream in(name, std::ios::binary);
    if (!in)
        throw BadRegister("cannot read " + name + ": " + std::strerror(errno));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace nettora::cli
