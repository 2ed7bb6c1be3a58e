#include "cli/company_car_register_json.h"

#include "core/car/company_car_register.h"
#include "core/common/day_number.h"
#include "core/common/field_spec.h"
#include "core/common/rounding.h"
#include "core/taxyear/tax_year.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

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
    return "an object";
}

// Reads one vehicle, naming it in every message.
class VehicleReader {
public:
    VehicleReader(const Json& object, std::size_t number)
        : object_(object)
        , where_("vehicle " + std::to_string(number))
    {
        if (const auto it = object.find("CCRegNumber"); it != object.end() && it->is_string())
            where_ += " (" + it->get<std::string>() + ")";
    }

    [[noreturn]] void fail(std::string_view field, const std::string& why) const
    {
        throw BadRegister(where_ + ", " + std::string(field) + ": " + why);
    }

    void text(const char* field, std::string& to, std::size_t most) const
    {
        const Json* j = find(field);
        if (!j)
            return;
        if (!j->is_string())
            fail(field, "a text is wanted, not " + typeName(*j));
        const std::string s = j->get<std::string>();
        if (s.size() > most)
            fail(field, "at most " + std::to_string(most) + " characters");
        to = s;
    }

    void number(const char* field, double& to) const
    {
        const Json* j = find(field);
        if (!j)
            return;
        if (!j->is_number())
            fail(field, "a number is wanted, not " + typeName(*j));
        const double value = j->get<double>();
        if (!std::isfinite(value) || value < 0.0 || value > kLargestAmount)
            fail(field, "a number from 0 to 99999999999 is wanted");
        // The window's fields hold whole rand and whole kilometres.
        to = roundHalfEven(value, 0);
    }

    void flag(const char* field, std::int16_t& to) const
    {
        const Json* j = find(field);
        if (!j)
            return;
        if (j->is_boolean()) {
            to = j->get<bool>() ? 1 : 0;
            return;
        }
        if (j->is_number_integer() || j->is_number_unsigned()) {
            const auto v = j->get<long long>();
            if (v == 0 || v == 1) {
                to = static_cast<std::int16_t>(v);
                return;
            }
        }
        fail(field, "0, 1, true or false is wanted");
    }

    void date(const char* field, DayNumber& to) const
    {
        const Json* j = find(field);
        if (!j)
            return;
        if (!j->is_string())
            fail(field, "a date dd/mm/yyyy is wanted, not " + typeName(*j));
        const std::optional<DayNumber> day = parseDayNumber(j->get<std::string>());
        if (!day)
            fail(field, "'" + j->get<std::string>() + "' is not a date dd/mm/yyyy");
        to = *day;
    }

    void checkNames() const
    {
        static constexpr const char* kNames[] = { "CCRegNumber", "CCMake", "CCModel", "YearOfManfact", "CCPrice",
            "MaintIncluded", "CCStartDate", "CCEndDate", "EndMileage", "StartMileage", "TotalDistance", "BusDistance",
            "BussMilage", "ActualExpEmployee", "SARSTable", "FuelReimbEmployer", "EmpPaidInsurance", "EmpPaidLicence",
            "EmpPaidMaintenance", "FB3802ThisCar" };
        for (const auto& [name, value] : object_.items()) {
            bool known = false;
            for (const char* k : kNames)
                known = known || name == k;
            if (!known)
                fail(name, "not a field of a vehicle");
        }
    }

private:
    const Json* find(const char* field) const
    {
        const auto it = object_.find(field);
        return it == object_.end() ? nullptr : &*it;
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
    r.text("CCRegNumber", v.ccRegNumber, 10);
    r.text("CCMake", v.ccMake, 25);
    r.text("CCModel", v.ccModel, 25);
    r.text("YearOfManfact", v.yearOfManfact, 25);
    r.number("CCPrice", v.ccPrice);
    r.flag("MaintIncluded", v.maintIncluded);
    r.date("CCStartDate", v.ccStartDate);
    r.date("CCEndDate", v.ccEndDate);
    r.number("EndMileage", v.endMileage);
    r.number("StartMileage", v.startMileage);
    r.number("TotalDistance", v.totalDistance);
    r.number("BusDistance", v.busDistance);
    r.flag("BussMilage", v.bussMilage);
    r.number("ActualExpEmployee", v.actualExpEmployee);
    r.flag("SARSTable", v.sarsTable);
    r.number("FuelReimbEmployer", v.fuelReimbEmployer);
    r.number("EmpPaidInsurance", v.empPaidInsurance);
    r.number("EmpPaidLicence", v.empPaidLicence);
    r.number("EmpPaidMaintenance", v.empPaidMaintenance);
    r.number("FB3802ThisCar", v.fb3802ThisCar);

    // The date fields' limits: the start from the first day of the tax year
    // up to the end date, the end from the start date up to the last day.
    if (v.ccStartDate < taxyear::kYearStart || v.ccStartDate > taxyear::kYearEnd)
        r.fail("CCStartDate", "the date must lie between 01/03/2014 and 28/02/2015");
    if (v.ccEndDate < taxyear::kYearStart || v.ccEndDate > taxyear::kYearEnd)
        r.fail("CCEndDate", "the date must lie between 01/03/2014 and 28/02/2015");
    if (v.ccEndDate < v.ccStartDate)
        r.fail("CCEndDate", "the date must lie between " + formatDayNumber(v.ccStartDate) + " and 28/02/2015");
    // Shown in the window, a vehicle on the SARS fuel table has no actual
    // fuel expenses.
    setSARSTable(v, v.sarsTable == 1);
    return v;
}

} // namespace

CompanyCarRegister readCompanyCarRegister(std::string_view text)
{
    if (text.size() > kMostRegisterBytes)
        throw BadRegister("the register is larger than " + std::to_string(kMostRegisterBytes / (1024 * 1024))
            + " MiB, more than the " + std::to_string(kMostVehicles) + " vehicles a register holds could take");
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
    if (!j.is_object())
        throw BadRegister("the register must be a JSON object, not " + typeName(j));

    CompanyCarRegister reg;
    for (const auto& [name, value] : j.items()) {
        if (name != "Actual3802" && name != "AutoSplit3802" && name != "CurrentVehicle" && name != "vehicles")
            throw BadRegister(name + ": not a field of the register");
    }
    if (const auto it = j.find("Actual3802"); it != j.end()) {
        if (!it->is_number())
            throw BadRegister("Actual3802: a number is wanted, not " + typeName(*it));
        const double v = it->get<double>();
        if (!std::isfinite(v) || v < 0.0 || v > kLargestAmount)
            throw BadRegister("Actual3802: a number from 0 to 99999999999 is wanted");
        reg.actual3802 = roundHalfEven(v, 0);
    }
    if (const auto it = j.find("AutoSplit3802"); it != j.end()) {
        if (it->is_boolean())
            reg.autoSplit3802 = it->get<bool>() ? 1 : 0;
        else if ((it->is_number_integer() || it->is_number_unsigned()) && (*it == 0 || *it == 1))
            reg.autoSplit3802 = static_cast<std::int16_t>(it->get<int>());
        else
            throw BadRegister("AutoSplit3802: 0, 1, true or false is wanted");
    }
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
            + std::to_string(kMostRegisterBytes / (1024 * 1024)) + " MiB, more than any register could be");
    return text;
}

} // namespace nettora::cli
