#include "cli_context.h"

#include "cli_format.h"
#include "common/display_format.h"
#include "taxyear/tax_year.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

namespace nettora::cli {

void addIncomeTaxCommand(CLI::App& app, Context& ctx)
{
    struct Options {
        double income = 0.0;
        int age = 0;
        bool json = false;
    };
    auto opts = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("income-tax", "Normal tax on an annual taxable income, its bracket and the age rebate");
    cmd->add_option("--income", opts->income, "Annual taxable income (rand)")->required();
    cmd->add_option("--age", opts->age, "Taxpayer's age in whole years (default 0)")->check(CLI::Range(0, 150));
    cmd->add_flag("--json", opts->json, "Print one JSON object instead of the readable breakdown");

    cmd->callback([opts, &ctx] {
        IncomeTaxValues v;
        v.TaxableIncome = opts->income;
        CalcIncomeTax(v);
        const double rebate = taxyear::rebateForAge(opts->age);
        const double after = std::max(0.0, v.NormalTax - rebate);
        std::ostream& out = *ctx.out;
        if (opts->json) {
            nlohmann::ordered_json j;
            j["TaxableIncome"] = v.TaxableIncome;
            j["NormalTax"] = v.NormalTax;
            j["MarginalRate"] = v.MarginalRate;
            j["BracketFloor"] = v.BracketFloor;
            j["BracketCeiling"] = v.BracketCeiling;
            j["BracketBaseTax"] = v.BracketBaseTax;
            j["BracketExcessTax"] = v.BracketExcessTax;
            j["Rebate"] = rebate;
            j["TaxAfterRebate"] = after;
            out << j.dump(2) << "\n";
            return;
        }
        const std::string rate = formatNumber(v.MarginalRate, "##");
        TextTable t;
        t.row("Taxable income", money(v.TaxableIncome));
        t.row("Bracket", formatNumber(v.BracketFloor, pattern::kMoney) + " - " +
                             (v.BracketCeiling >= taxyear::kTopBracketCeiling ? std::string("no limit")
                                                                               : formatNumber(v.BracketCeiling, pattern::kMoney)) +
                             " at " + rate + "%");
        t.row("Tax up to " + formatNumber(v.BracketFloor, pattern::kMoney), money(v.BracketBaseTax));
        t.row(rate + "% of the excess", money(v.BracketExcessTax));
        t.row("Normal tax", money(v.NormalTax));
        t.row("Rebate (age " + std::to_string(opts->age) + ")", money(rebate));
        t.row("Tax after rebate", money(after));
        t.print(out);
    });
}

} // namespace nettora::cli
