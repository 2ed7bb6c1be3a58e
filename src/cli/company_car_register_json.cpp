#include "cli/company_car_register_json.h"

#include "core/car/company_car_register.h"
#include "core/common/day_number.h"
#include "core/common/field_spec.h"
#include "core/common/rounding.h"
#include "core/taxyear/tax_year.h"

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
    Json j;
    try {
        j = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // nlohmann's text starts with its own tag; the rest says where.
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
        if (it->size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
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
    if (name == "-") {
        std::ostringstream text;
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream in(name, std::ios::binary);
    if (!in)
        throw BadRegister("cannot read " + name + ": " + std::strerror(errno));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace nettora::cli
