/*
 * Flattens the last calculation into one print row, column by column. Amounts the user entered
 * come from the corrected inputs and pass through shownCents, while worked-out amounts are copied
 * from the results' fields as they stand. The window for the given kind supplies the period
 * wording, and the optional texts are blanked when the figure they belong to is nil. The
 * calculation has to come first, since no tax or cost is worked out here.
 */
#include "core/package/sal_package_record.h"

#include "core/common/display_format.h"
#include "core/common/rounding.h"
#include "core/common/text.h"
#include "core/package/package_windows.h"

#include <string>

namespace nettora {

PrintRecord salPackageRecord(PackageKind kind, const PackageResults& results, std::string_view taxpayerName)
{
    const PackageWindow& window = packageWindow(kind);
    const PackageInputs& in = results.correctedInputs;
    const PackageFields& f = results.fields;

    PrintRecord rec;
    rec.table = "SalPackage";
    rec.add("MonAnn", std::string(window.monAnn));
    rec.add("TPName", firstCharacters(taxpayerName, kTaxpayerNameLength));
    rec.add("TPAge", static_cast<double>(in.age));
    rec.add("MonAnnSal", std::string(window.monAnnSal));
    // The main amount goes into this column in both directions; a gross-to-net package writes the
    // same figure to CostToComp as well.
    rec.add("NetMonSal", shownCents(in.mainAmount));
    if (kind.direction == PackageDirection::GrossToNet)
        rec.add("CostToComp", shownCents(in.mainAmount));
    rec.add("CompCar", shownCents(in.carValue));
    rec.add("CompCarCC", shownCents(in.employerCarCost));
    // The allowance costs the employer exactly what the employee receives, so both travel columns
    // take the same input. The other fringe benefits below are treated alike, whereas the car and
    // the medical aid have an employer's figure of their own.
    rec.add("TravAll", shownCents(in.travelAllowance));
    rec.add("TravAllCC", shownCents(in.travelAllowance));
    rec.add("MedAidCont", shownCents(in.medicalAid));
    rec.add("MedAidContCC", shownCents(in.employerMedicalAid));
    rec.add("PMems", static_cast<double>(in.beneficiaries));
    // This column and the next are nil for every package, whatever the inputs hold.
    rec.add("AddBens", 0.0);
    rec.add("TaxFreeMedPrint", 0.0);
    rec.add("OtherTaxFB", shownCents(in.otherFringeBenefits));
    rec.add("OtherTaxFBCC", shownCents(in.otherFringeBenefits));
    rec.add("PenDeduct", f.numPenDeduct);
    rec.add("PenDeductCC", f.numCCPenDeduct);
    rec.add("ProvDeduct", f.numProvFund);
    rec.add("ProvDeductCC", f.numCCProvFund);
    rec.add("RADirective", in.hasDirective ? "Yes" : "No");
    rec.add("RADeduct", f.numRADeduct);
    rec.add("MedDeduct", shownCents(in.medicalDeductions));
    rec.add("UIFCont", f.numUIFCont);
    rec.add("UIFContCC", f.numCCUIFCont);
    rec.add("SkillLevy", f.numCCSkillLev);
    rec.add("TaxDue", f.numMAns);
    rec.add("TaxCredit", f.numTaxCredit);
    rec.add("TaxDeduct", f.numTaxDeduct);
    rec.add("PrinMembers", "(R 720pm each)");
    rec.add("BenMembers", "(R 440pm each)");
    // This total decides for the whole block: when it is nil, the heading and each row under it
    // are blank.
    const bool anyOther = in.otherDeductionTotal > 0.0;
    rec.add("OEXPTXT", anyOther ? "Other Expenses :" : "");
    for (std::size_t i = 0; i < in.otherDeductions.size(); ++i) {
        const OtherDeduction& d = in.otherDeductions[i];
        // A row without an amount is left off the report, description and all.
        const bool printed = anyOther && d.amount > 0.0;
        // The column names count from 0, as in ODedTxt0 and ODedR0. Rows that are not printed
        // still write their columns, with empty texts and zeros, so the set of columns doesn't
        // depend on the deductions entered.
        const std::string n = std::to_string(i);
        rec.add("ODedTxt" + n, printed ? d.description : std::string());
        rec.add("ODedR" + n, printed ? "R" : "");
        rec.add("ODedNum" + n, printed ? shownCents(d.amount) : 0.0);
        rec.add("ODedNumCC" + n, printed ? shownCents(d.employerAmount) : 0.0);
    }
    rec.add("GSal", f.numGrossSal);
    rec.add("TotCostComp", f.numTotCostComp);
    const bool onceOff = f.numOnceOff > 0.0;
    // One sentence split over two columns: the bracket opened here closes in PlusCompCar2, so both
    // must be filled or blanked together.
    rec.add("PlusCompCar1", onceOff ? "(plus a 'once-off' cost of R " + plainNumber(f.numOnceOff) : std::string());
    rec.add("PlusCompCar2", onceOff ? "for the company car and this does not include fuel, maintenance etc)." : "");
    return rec;
}

} // namespace nettora
