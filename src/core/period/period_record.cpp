/*
 * Builds the check sheet's print record in a single pass, adding labels and figures column by
 * column. The kind picks the table and heading through periodWindow and decides which groups of
 * columns are added; the language decides the wording. Figures come straight from the inputs and
 * the results passed in, so the two must belong to the same calculation. Weekly and fortnightly
 * records go to the same table, so a column added for one of them should be added for the other.
 */
#include "core/period/period_record.h"

#include "core/common/display_format.h"
#include "core/common/rounding.h"
#include "core/common/text.h"
#include "core/period/period_windows.h"

#include <array>
#include <string>

namespace nettora {

namespace {

// A day count as the sheet prints it: a blank where a minus sign would go.
std::string dayCountText(double days)
{
    std::string text = plainNumber(days);
    // Zero counts as not negative and gets the blank too: a count printed as 5 becomes " 5", while
    // -1 keeps its minus sign in that place, so the digits line up.
    if (days >= 0.0)
        text.insert(text.begin(), ' ');
    return text;
}

// The month is the calendar number, 1 for January, and becomes part of the column name as well as
// the key for the beneficiary count. The labels go into the record as they stand, including the
// blank after Apr.
struct MonthLabel {
    int month;
    const char* english;
    const char* afrikaans;
};

// April to February; March heads the row in the shared AnnCalcBens3 columns.
constexpr std::array<MonthLabel, 11> kLaterMonths { {
    { 4, "Apr ", "Apr " },
    { 5, "May", "Mei" },
    { 6, "Jun", "Jun" },
    { 7, "Jul", "Jul" },
    { 8, "Aug", "Aug" },
    { 9, "Sep", "Sep" },
    { 10, "Oct", "Okt" },
    { 11, "Nov", "Nov" },
    { 12, "Dec", "Dec" },
    { 1, "Jan", "Jan" },
    { 2, "Feb", "Feb" },
} };

} // namespace

PrintRecord periodRecord(PeriodKind kind, const PeriodInputs& in, const PeriodResults& r, PrintLanguage language,
    std::string_view employeeName)
{
    const PeriodWindow& window = periodWindow(kind);
    const bool annual = kind == PeriodKind::Annual;
    const bool monthly = kind == PeriodKind::Monthly;
    const bool fortnightly = kind == PeriodKind::Fortnightly;
    const bool daily = kind == PeriodKind::Daily;
    const bool afrikaans = language == PrintLanguage::Afrikaans;
    // Picks one wording by the language, captured by value. It returns a std::string so that its
    // result can stand beside std::string() in the conditional expressions below.
    auto text = [afrikaans](const char* english, const char* afrikaansText) {
        return std::string(afrikaans ? afrikaansText : english);
    };

    PrintRecord rec;
    rec.table = std::string(window.printTable);
    rec.add("TypeAM", std::string(afrikaans ? window.typeAfrikaans : window.typeEnglish));
    // The limit applies to the name alone, not to the words before it. An empty name still leaves
    // the prefix in the column.
    rec.add("Employee", text(" For : ", "Vir : ") + firstCharacters(employeeName, kEmployeeNameLength));
    rec.add("Age", text("Age : ", "Ouderdom : "));
    rec.add("AgeNum", static_cast<double>(in.age));
    rec.add("Sal", text("Remuneration/salary", "Besoldiging"));
    rec.add("SalNum", in.salary);
    rec.add("DirFees", text("Commissions", "Kommissie"));
    rec.add("DirFeesNum", in.commission);
    rec.add("Bonus", "Bonus");
    rec.add("BonusNum", in.bonus);
    // The two languages divide the kinds differently. A weekly sheet reads "Travel allowance " in
    // English, as the monthly one does, but "Reistoelae ontvang" in Afrikaans, as the annual one
    // does.
    rec.add("TravAll",
        afrikaans ? std::string(monthly || daily ? "Reistoelae " : "Reistoelae ontvang")
                  : std::string(annual ? "Travel allowance received" : "Travel allowance "));
    // The monthly sheet shows the allowance and its taxable portion in columns of their own. The
    // other kinds put the whole allowance in RecBefNum and show no taxable portion.
    if (monthly) {
        rec.add("TravOne", in.travelAllowance);
        rec.add("TravTwo", r.travelTaxable);
        rec.add("TravTaxable", text("Travel allowance, taxable portion", "Reistoelae, belasbare gedeelte"));
    } else {
        rec.add("RecBefNum", in.travelAllowance);
    }
    rec.add("MedExp", text("Medical expenses", "Mediese onkoste"));
    // Nil for every kind: no input or result feeds this figure, but the column is still written
    // beside its label.
    rec.add("MedExpNum", 0.0);
    rec.add("PenCont", text("Allowable pension contributions", "Toelaatbare pension bydrae"));
    rec.add("PenContNum", in.pensionContrib);
    rec.add("RACont", text("Allowable R/A contributions", "Toelaatbare U/T bydrae"));
    rec.add("RAContNum", in.raContrib);
    // SDate and EDate change their meaning with the kind: calendar dates for annual and monthly,
    // the normal and worked day counts for fortnightly and weekly. A daily record gets neither
    // column.
    if (annual || monthly) {
        rec.add("SDate", text("Start date", "Begin datum"));
        rec.add("SDateNum", formatDayNumber(in.startDate));
        rec.add("EDate", text("End date", "Eind datum"));
        rec.add("EDateNum", formatDayNumber(in.endDate));
    } else if (!daily) {
        rec.add("SDate",
            fortnightly ? text("Normal fortnight", "Normale twee weke")
                        : text("Normal work week", "Normale werk week"));
        rec.add("SDateNum", dayCountText(in.normalDays));
        rec.add("EDate",
            fortnightly ? text("This fortnight", "Hierdie twee weke") : text("This work week", "Hierdie werk week"));
        // The Afrikaans sheet has always taken this day count as a number.
        if (afrikaans)
            rec.add("EDateNum", in.thisDays);
        else
            rec.add("EDateNum", dayCountText(in.thisDays));
    }
    // The annual record carries SITE and PAYE, and the other four kinds carry UIF, S.D.L. and the
    // incentive columns instead. No record holds both groups.
    if (annual) {
        rec.add("SITE", text("SITE", "SIBW"));
        rec.add("SITENum", r.site);
        rec.add("PAYE", text("PAYE", "LBS"));
        rec.add("PAYENum", r.payeShown);
    } else {
        rec.add("UIFEMPE", text("U.I.F. contribution employee", "U.I.F. bydrae werknemer"));
        // The cents are fixed on the way into the record; the results themselves are left as they
        // were calculated.
        rec.add("UIFEMPENum", shownCents(r.uifEmployee));
        rec.add("UIFEMPR", text("U.I.F. contribution employer", "U.I.F. bydrae werkgewer"));
        rec.add("UIFEMPRNum", shownCents(r.uifEmployer));
        rec.add("SDL", "S.D.L.");
        rec.add("SDLNum", shownCents(r.sdl));
        // What the employment tax incentive is read from, for the
        // practitioner to check against the employee's file. Only the
        // monthly sheet has the month's amount: a weekly, fortnightly or
        // daily employee's incentive is worked out on all the pay of the
        // month, which one period's sheet does not hold.
        rec.add("EmpSince", text("Employed since", "In diens sedert"));
        rec.add("EmpSinceText", formatDayNumber(in.employedSince));
        rec.add("ETIMonths", text("ETI months already claimed", "ETI-maande reeds geëis"));
        rec.add("ETIMonthsNum", static_cast<double>(in.etiMonths));
        rec.add("ETIQualifies",
            text("Qualifies for the employment tax incentive", "Kwalifiseer vir die indiensnemingsaansporing"));
        rec.add("ETIQualifiesText", in.etiQualifies ? text("Yes", "Ja") : text("No", "Nee"));
        // The three ETI columns below are written for each kind but the annual, so the shared
        // columns stay the same. A monthly record fills the label and amount and leaves the note
        // empty; a weekly one has an empty label, 0 and the note.
        rec.add("ETI",
            monthly ? text("Employment tax incentive of the month", "Indiensnemingsaansporing van die maand")
                    : std::string());
        rec.add("ETINum", monthly ? r.eti : 0.0);
        rec.add("ETINote",
            monthly ? std::string()
                    : text("The incentive is worked out on all the remuneration of the month, in the EMP201.",
                        "Die aansporing word op al die besoldiging van die maand bereken, in die EMP201."));
    }
    rec.add("EOE", text("(E.& O.E.)", "(B.& F.W.)"));
    rec.add("Taxliability", text("Tax liability", "Belasting verpligting"));
    // The figure's column can't be derived from its label's column by one rule: TaxCredit goes
    // with Taxcreditnum, and TaxCreditCons with TaxcreditnumCons. Keep each pair spelled as it is
    // here.
    rec.add("Taxliabilitynum", r.taxLiability);
    rec.add("TaxCredit", text("Tax credits for beneficiaries", "Belastingkrediete vir begunstigdes"));
    rec.add("Taxcreditnum", r.taxCreditBens);
    rec.add("TaxCreditCons", text("Tax credits for contributions", "Belastingkrediete vir bydraes"));
    rec.add("TaxcreditnumCons", r.taxCreditContrib);
    if (annual)
        rec.add("NumOFBens", text("Number of Medical Aid Beneficiaries", "Getal mediesefondslede en afhanklikes"));
    rec.add("EmpERMedAidCont", text("Employer's med aid contrib.", "Werkgewer se bydrae aan mediesefonds"));
    rec.add("EmpERMedAidContnum", in.employerMedAid);
    rec.add("EmpEEMedAidCont", text("Employee's med aid contrib.", "Werknemer se bydrae aan mediesefonds"));
    rec.add("EmpEEMedAidContnum", in.employeeMedAid);
    // The annual record has a label and count for each month, with March in the columns that hold
    // the single beneficiary count of the other kinds. AnnCalcBens3 therefore means a month here
    // and the whole period below.
    if (annual) {
        rec.add("AnnCalcBens3", "Mar");
        rec.add("AnnCalcBens3num", static_cast<double>(monthCount(in, 3)));
        for (const MonthLabel& m : kLaterMonths) {
            // For April this gives AnnCalcBens4 and AnnCalcBens4num; January and February, last in
            // the tax year, use 1 and 2.
            const std::string column = "AnnCalcBens" + std::to_string(m.month);
            rec.add(column, text(m.english, m.afrikaans));
            rec.add(column + "num", static_cast<double>(monthCount(in, m.month)));
        }
    } else {
        rec.add("AnnCalcBens3", text("Medical aid fund beneficiaries", "Getal mediesefondslede en afhanklikes"));
        rec.add("AnnCalcBens3num", static_cast<double>(in.beneficiaries));
    }
    rec.add("MedAidBens", text("Med Aid contribution deduction", "Mediesfondsbydrae afrekking"));
    // Nil for every kind, like the medical expenses above; the medical credits are printed from
    // their own columns.
    rec.add("MedAidBensnum", 0.0);
    // Only the Afrikaans wording depends on the kind: the annual sheet has the shorter "Totaal".
    rec.add("Total", afrikaans ? std::string(annual ? "Totaal" : "Totaal belasting") : "Total tax deduction");
    rec.add("TotalNum", r.totalTaxDeduction);
    return rec;
}

} // namespace nettora
