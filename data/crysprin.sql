-- The print-record database as shipped: one table per report. A calculator
-- writes its figures (and, where its report needs them, its label texts)
-- into its table and the report template reads them from there.
--
-- One-row tables must hold exactly one row: a print only ever changes that
-- row, so a column a print leaves out keeps what an earlier print gave it.
-- Their first row is neutral: zeros and empty texts. The multi-row
-- tables, compcar, Amort, PayRun, CertificateCode and WorkingSteps, are
-- emptied and refilled by every print and ship empty.
--
-- Amounts, rates, counts and day numbers are REAL; texts are TEXT.
-- EDateNum of IRP5Week is declared without a type on purpose: the weekly and
-- fortnightly checks write the day count there as a text in English and as
-- a number in Afrikaans, and a typed column would turn one into the other.

-- The version of these tables. Raise it whenever a table or column is added:
-- an installed program's per-user copy of this file is upgraded to it.
PRAGMA user_version = 4;

CREATE TABLE SalPackage (
  MonAnn          TEXT,
  TPName          TEXT,
  TPAge           REAL,
  MonAnnSal       TEXT,
  NetMonSal       REAL,
  CostToComp      REAL,
  CompCar         REAL,
  CompCarCC       REAL,
  TravAll         REAL,
  TravAllCC       REAL,
  MedAidCont      REAL,
  MedAidContCC    REAL,
  PMems           REAL,
  AddBens         REAL,
  TaxFreeMedPrint REAL,
  OtherTaxFB      REAL,
  OtherTaxFBCC    REAL,
  PenDeduct       REAL,
  PenDeductCC     REAL,
  ProvDeduct      REAL,
  ProvDeductCC    REAL,
  RADirective     TEXT,
  RADeduct        REAL,
  MedDeduct       REAL,
  UIFCont         REAL,
  UIFContCC       REAL,
  SkillLevy       REAL,
  TaxDue          REAL,
  TaxCredit       REAL,
  TaxDeduct       REAL,
  PrinMembers     TEXT,
  BenMembers      TEXT,
  OEXPTXT         TEXT,
  ODedTxt0        TEXT,
  ODedR0          TEXT,
  ODedNum0        REAL,
  ODedNumCC0      REAL,
  ODedTxt1        TEXT,
  ODedR1          TEXT,
  ODedNum1        REAL,
  ODedNumCC1      REAL,
  ODedTxt2        TEXT,
  ODedR2          TEXT,
  ODedNum2        REAL,
  ODedNumCC2      REAL,
  ODedTxt3        TEXT,
  ODedR3          TEXT,
  ODedNum3        REAL,
  ODedNumCC3      REAL,
  GSal            REAL,
  TotCostComp     REAL,
  PlusCompCar1    TEXT,
  PlusCompCar2    TEXT
);
INSERT INTO SalPackage VALUES (
  '', '', 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  '', 0, 0, 0, 0, 0, 0, 0, 0, '', '', '',
  '', '', 0, 0,  '', '', 0, 0,  '', '', 0, 0,  '', '', 0, 0,
  0, 0, '', '');

-- The four pay-period check sheets. They share most columns; each table has
-- the ones its period prints.
CREATE TABLE IRP5Ann (
  TypeAM             TEXT,
  Employee           TEXT,
  Age                TEXT,
  AgeNum             REAL,
  Sal                TEXT,
  SalNum             REAL,
  DirFees            TEXT,
  DirFeesNum         REAL,
  Bonus              TEXT,
  BonusNum           REAL,
  TravAll            TEXT,
  RecBefNum          REAL,
  MedExp             TEXT,
  MedExpNum          REAL,
  PenCont            TEXT,
  PenContNum         REAL,
  RACont             TEXT,
  RAContNum          REAL,
  SDate              TEXT,
  SDateNum           TEXT,
  EDate              TEXT,
  EDateNum           TEXT,
  SITE               TEXT,
  SITENum            REAL,
  PAYE               TEXT,
  PAYENum            REAL,
  EOE                TEXT,
  Taxliability       TEXT,
  Taxliabilitynum    REAL,
  TaxCredit          TEXT,
  Taxcreditnum       REAL,
  TaxCreditCons      TEXT,
  TaxcreditnumCons   REAL,
  NumOFBens          TEXT,
  EmpERMedAidCont    TEXT,
  EmpERMedAidContnum REAL,
  EmpEEMedAidCont    TEXT,
  EmpEEMedAidContnum REAL,
  AnnCalcBens3       TEXT,
  AnnCalcBens3num    REAL,
  AnnCalcBens4       TEXT,
  AnnCalcBens4num    REAL,
  AnnCalcBens5       TEXT,
  AnnCalcBens5num    REAL,
  AnnCalcBens6       TEXT,
  AnnCalcBens6num    REAL,
  AnnCalcBens7       TEXT,
  AnnCalcBens7num    REAL,
  AnnCalcBens8       TEXT,
  AnnCalcBens8num    REAL,
  AnnCalcBens9       TEXT,
  AnnCalcBens9num    REAL,
  AnnCalcBens10      TEXT,
  AnnCalcBens10num   REAL,
  AnnCalcBens11      TEXT,
  AnnCalcBens11num   REAL,
  AnnCalcBens12      TEXT,
  AnnCalcBens12num   REAL,
  AnnCalcBens1       TEXT,
  AnnCalcBens1num    REAL,
  AnnCalcBens2       TEXT,
  AnnCalcBens2num    REAL,
  MedAidBens         TEXT,
  MedAidBensnum      REAL,
  Total              TEXT,
  TotalNum           REAL
);
INSERT INTO IRP5Ann VALUES (
  '', '', '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', 0,
  '', '', '', '', '', 0, '', 0, '', '', 0, '', 0, '', 0, '',
  '', 0, '', 0,
  '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', 0,
  '', 0, '', 0);

CREATE TABLE IRP5Mon (
  TypeAM             TEXT,
  Employee           TEXT,
  Age                TEXT,
  AgeNum             REAL,
  Sal                TEXT,
  SalNum             REAL,
  DirFees            TEXT,
  DirFeesNum         REAL,
  Bonus              TEXT,
  BonusNum           REAL,
  TravAll            TEXT,
  TravOne            REAL,
  TravTwo            REAL,
  MedExp             TEXT,
  MedExpNum          REAL,
  PenCont            TEXT,
  PenContNum         REAL,
  RACont             TEXT,
  RAContNum          REAL,
  SDate              TEXT,
  SDateNum           TEXT,
  EDate              TEXT,
  EDateNum           TEXT,
  UIFEMPE            TEXT,
  UIFEMPENum         REAL,
  UIFEMPR            TEXT,
  UIFEMPRNum         REAL,
  SDL                TEXT,
  SDLNum             REAL,
  EOE                TEXT,
  Taxliability       TEXT,
  Taxliabilitynum    REAL,
  TaxCredit          TEXT,
  Taxcreditnum       REAL,
  TaxCreditCons      TEXT,
  TaxcreditnumCons   REAL,
  EmpERMedAidCont    TEXT,
  EmpERMedAidContnum REAL,
  EmpEEMedAidCont    TEXT,
  EmpEEMedAidContnum REAL,
  AnnCalcBens3       TEXT,
  AnnCalcBens3num    REAL,
  MedAidBens         TEXT,
  MedAidBensnum      REAL,
  Total              TEXT,
  TotalNum           REAL,
  TravTaxable        TEXT,
  EmpSince           TEXT,
  EmpSinceText       TEXT,
  ETIMonths          TEXT,
  ETIMonthsNum       REAL,
  ETIQualifies       TEXT,
  ETIQualifiesText   TEXT,
  ETI                TEXT,
  ETINum             REAL,
  ETINote            TEXT
);
INSERT INTO IRP5Mon VALUES (
  '', '', '', 0, '', 0, '', 0, '', 0, '', 0, 0, '', 0, '', 0, '', 0,
  '', '', '', '', '', 0, '', 0, '', 0, '', '', 0, '', 0, '', 0,
  '', 0, '', 0, '', 0, '', 0, '', 0, '',
  '', '', '', 0, '', '', '', 0, '');

CREATE TABLE IRP5Week (
  TypeAM             TEXT,
  Employee           TEXT,
  Age                TEXT,
  AgeNum             REAL,
  Sal                TEXT,
  SalNum             REAL,
  DirFees            TEXT,
  DirFeesNum         REAL,
  Bonus              TEXT,
  BonusNum           REAL,
  TravAll            TEXT,
  RecBefNum          REAL,
  MedExp             TEXT,
  MedExpNum          REAL,
  PenCont            TEXT,
  PenContNum         REAL,
  RACont             TEXT,
  RAContNum          REAL,
  SDate              TEXT,
  SDateNum           TEXT,
  EDate              TEXT,
  EDateNum,
  UIFEMPE            TEXT,
  UIFEMPENum         REAL,
  UIFEMPR            TEXT,
  UIFEMPRNum         REAL,
  SDL                TEXT,
  SDLNum             REAL,
  EOE                TEXT,
  Taxliability       TEXT,
  Taxliabilitynum    REAL,
  TaxCredit          TEXT,
  Taxcreditnum       REAL,
  TaxCreditCons      TEXT,
  TaxcreditnumCons   REAL,
  EmpERMedAidCont    TEXT,
  EmpERMedAidContnum REAL,
  EmpEEMedAidCont    TEXT,
  EmpEEMedAidContnum REAL,
  AnnCalcBens3       TEXT,
  AnnCalcBens3num    REAL,
  MedAidBens         TEXT,
  MedAidBensnum      REAL,
  Total              TEXT,
  TotalNum           REAL,
  EmpSince           TEXT,
  EmpSinceText       TEXT,
  ETIMonths          TEXT,
  ETIMonthsNum       REAL,
  ETIQualifies       TEXT,
  ETIQualifiesText   TEXT,
  ETI                TEXT,
  ETINum             REAL,
  ETINote            TEXT
);
INSERT INTO IRP5Week VALUES (
  '', '', '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', 0,
  '', '', '', '', '', 0, '', 0, '', 0, '', '', 0, '', 0, '', 0,
  '', 0, '', 0, '', 0, '', 0, '', 0,
  '', '', '', 0, '', '', '', 0, '');

CREATE TABLE IRP5Day (
  TypeAM             TEXT,
  Employee           TEXT,
  Age                TEXT,
  AgeNum             REAL,
  Sal                TEXT,
  SalNum             REAL,
  DirFees            TEXT,
  DirFeesNum         REAL,
  Bonus              TEXT,
  BonusNum           REAL,
  TravAll            TEXT,
  RecBefNum          REAL,
  MedExp             TEXT,
  MedExpNum          REAL,
  PenCont            TEXT,
  PenContNum         REAL,
  RACont             TEXT,
  RAContNum          REAL,
  UIFEMPE            TEXT,
  UIFEMPENum         REAL,
  UIFEMPR            TEXT,
  UIFEMPRNum         REAL,
  SDL                TEXT,
  SDLNum             REAL,
  EOE                TEXT,
  Taxliability       TEXT,
  Taxliabilitynum    REAL,
  TaxCredit          TEXT,
  Taxcreditnum       REAL,
  TaxCreditCons      TEXT,
  TaxcreditnumCons   REAL,
  EmpERMedAidCont    TEXT,
  EmpERMedAidContnum REAL,
  EmpEEMedAidCont    TEXT,
  EmpEEMedAidContnum REAL,
  AnnCalcBens3       TEXT,
  AnnCalcBens3num    REAL,
  MedAidBens         TEXT,
  MedAidBensnum      REAL,
  Total              TEXT,
  TotalNum           REAL,
  EmpSince           TEXT,
  EmpSinceText       TEXT,
  ETIMonths          TEXT,
  ETIMonthsNum       REAL,
  ETIQualifies       TEXT,
  ETIQualifiesText   TEXT,
  ETI                TEXT,
  ETINum             REAL,
  ETINote            TEXT
);
INSERT INTO IRP5Day VALUES (
  '', '', '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', 0,
  '', 0, '', 0, '', 0, '', '', 0, '', 0, '', 0,
  '', 0, '', 0, '', 0, '', 0, '', 0,
  '', '', '', 0, '', '', '', 0, '');

-- The quick tax breakdown. TAXCOM4/2 (the monthly tax commitment) must be
-- quoted wherever it is named in SQL.
CREATE TABLE brizztax (
  AGE         REAL,
  TAXINCOME   REAL,
  TAXTOPAY    REAL,
  MARGRATE    REAL,
  PORTION     REAL,
  TOTTAX      REAL,
  REBATE      REAL,
  TAXCOM4     REAL,
  AVRATE      REAL,
  AVRATEAFT   REAL,
  "TAXCOM4/2" REAL
);
INSERT INTO brizztax VALUES (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

CREATE TABLE traveldeduction (
  TPName      TEXT,
  CARNO       REAL,
  mta01       TEXT,
  mta04       REAL,
  mta05       REAL,
  mta06       REAL,
  mta07       REAL,
  tadeduction REAL,
  MTD         REAL,
  MBD         REAL,
  mpd         REAL,
  mta08       REAL,
  mta09       REAL,
  mta10       REAL,
  mta11       REAL,
  mta12       REAL,
  mta13       REAL,
  totcost     REAL,
  pu          REAL,
  mta03       REAL,
  mta14       REAL,
  cv          REAL,
  fce         REAL,
  fc          REAL,
  mc          REAL,
  tatc        REAL,
  FCDet       TEXT,
  MCDet       TEXT,
  DateStart   TEXT,
  DateEnd     TEXT
);
INSERT INTO traveldeduction VALUES (
  '', 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0, 0, 0, 0, 0, '', '', '', '');

-- The company-car register, one row per vehicle in register order.
CREATE TABLE compcar (
  CarNum             REAL,
  CMVMaxNum          REAL,
  CCRegNumber        TEXT,
  CCMake             TEXT,
  CCModel            TEXT,
  CCPrice            REAL,
  MaintIncluded      TEXT,
  CCMonths           REAL,
  EndMileage         REAL,
  StartMileage       REAL,
  TotalDistance      REAL,
  BusDistance        REAL,
  ActualExpEmployee  REAL,
  SARSTable          TEXT,
  FuelReimbEmployer  REAL,
  EmpPaidInsurance   REAL,
  EmpPaidLicence     REAL,
  EmpPaidMaintenance REAL,
  Actual3802         REAL,
  FB3802ThisCar      REAL,
  AdjustTaxableInc   REAL,
  SARSDeductionClaim REAL,
  TrueInclusion      REAL,
  PrivateDistance    REAL,
  FuelComponent      REAL,
  Arr_FuelClaim      REAL,
  TotAddExpense      REAL,
  FuelExp            REAL,
  BussMilage         TEXT,
  YearOfManfact      TEXT,
  CCStartDate        TEXT,
  CCEndDate          TEXT,
  IRP53802           REAL,
  MonFB80            REAL,
  MonFB20            REAL,
  FortFB80           REAL,
  FortFB20           REAL,
  WeekFB80           REAL,
  WeekFB20           REAL
);

CREATE TABLE Loans (
  Heading   TEXT,
  Num1      REAL,
  Num2      REAL,
  Num3      REAL,
  Num4      REAL,
  FinText1  TEXT,
  FinText1A TEXT,
  FinNum1   REAL,
  FinText2  TEXT,
  FinNum2   REAL,
  YearMon   TEXT,
  -- The picture of the schedule (balance owing and interest paid) as a PNG
  -- data address, written with the schedule for the ...A.rpt reports.
  Chart     TEXT
);
INSERT INTO Loans VALUES ('', 0, 0, 0, 0, '', '', 0, '', 0, '', '');

-- The loan schedule, one row per month or year.
CREATE TABLE Amort (
  Year     REAL,
  Capital  REAL,
  Interest REAL,
  Required REAL
);

CREATE TABLE BondBust (
  PAmt        REAL,
  Period      REAL,
  IntRate     REAL,
  MonRep      REAL,
  TotIntPaid  REAL,
  TotRep      REAL,
  XtraPay     REAL,
  Xper        REAL,
  XMonRep     REAL,
  XTotIntPaid REAL,
  XTotRep     REAL,
  XTotSavings REAL
);
INSERT INTO BondBust VALUES (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

CREATE TABLE BondComp (
  PAmt     REAL,
  IntRate  REAL,
  MonRep1  REAL,
  IntPaid1 REAL,
  Total1   REAL,
  MonRep2  REAL,
  IntPaid2 REAL,
  Total2   REAL,
  MonRep3  REAL,
  IntPaid3 REAL,
  Total3   REAL,
  MonRep4  REAL,
  IntPaid4 REAL,
  Total4   REAL,
  MonRep5  REAL,
  IntPaid5 REAL,
  Total5   REAL,
  MonRep6  REAL,
  IntPaid6 REAL,
  Total6   REAL
);
INSERT INTO BondComp VALUES (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

-- StartDate and EndDate are day numbers (day 0 = 30 December 1899).
CREATE TABLE DailyBal (
  CapAmount REAL,
  StartDate REAL,
  EndDate   REAL,
  IntRate   REAL,
  ANS1      REAL,
  ANS2      REAL
);
INSERT INTO DailyBal VALUES (0, 0, 0, 0, 0, 0);

CREATE TABLE Inflation (
  PresCost  REAL,
  Period    REAL,
  InflaRate REAL,
  Ans1      REAL,
  ANS2      REAL
);
INSERT INTO Inflation VALUES (0, 0, 0, 0, 0);

-- A payroll run: the totals it pays over with the labels of its reports in
-- the chosen language (the run's report and the summary page after its
-- check sheets), and its rows, one per employee (on the summary page only
-- the refused rows, with the reason). A refused row has no figures.
CREATE TABLE PayRunTotals (
  Title        TEXT,
  Source       TEXT,
  PeriodLabel  TEXT,
  PeriodText   TEXT,
  CoveredLabel TEXT,
  CoveredNum   REAL,
  RefusedLabel TEXT,
  RefusedNum   REAL,
  PayOverHead  TEXT,
  PAYE         TEXT,
  PAYENum      REAL,
  UIFEMPE      TEXT,
  UIFEMPENum   REAL,
  UIFEMPR      TEXT,
  UIFEMPRNum   REAL,
  SDL          TEXT,
  SDLNum       REAL,
  Total        TEXT,
  TotalNum     REAL,
  NetPay       TEXT,
  NetPayNum    REAL,
  RowHead      TEXT,
  NumberHead   TEXT,
  NameHead     TEXT,
  KindHead     TEXT,
  PAYEHead     TEXT,
  UIFEMPEHead  TEXT,
  UIFEMPRHead  TEXT,
  NetPayHead   TEXT,
  RefusedHead  TEXT,
  RefusedMore  TEXT,
  GroupHead    TEXT,
  GroupRowsHead TEXT,
  TotalHead    TEXT,
  Emp201Head   TEXT,
  MonthHead    TEXT,
  ETIHead      TEXT,
  ETIUsedHead  TEXT,
  ETICarriedHead TEXT,
  UIFHead      TEXT,
  SDLHead      TEXT,
  KindsLabel   TEXT,
  KindsText    TEXT,
  FilterText   TEXT,
  WholeTotal   TEXT,
  WholeTotalNum REAL,
  EOE          TEXT
);
INSERT INTO PayRunTotals VALUES ('', '', '', '', '', 0, '', 0, '', '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', '',
  '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', 0, '');

CREATE TABLE PayRun (
  RowNum     REAL,
  EmpNumber  TEXT,
  EmpName    TEXT,
  Kind       TEXT,
  PAYENum    REAL,
  UIFEMPENum REAL,
  UIFEMPRNum REAL,
  SDLNum     REAL,
  NetPayNum  REAL,
  Message    TEXT,
  GroupText  TEXT,
  MonthText  TEXT,
  ETINum     REAL,
  ETIUsedNum REAL,
  ETICarriedNum REAL,
  UIFNum     REAL,
  TotalNum   REAL
);

-- A page of the employees' tax certificates of a closed year: the employee,
-- and each figure under its source code (CertificateCode, refilled for
-- every page).
CREATE TABLE Certificate (
  Title      TEXT,
  EmpNumber  TEXT,
  EmpName    TEXT,
  RowsNum    REAL,
  MonthsText TEXT,
  ETINum     REAL
);
INSERT INTO Certificate VALUES ('', '', '', 0, '', 0);

CREATE TABLE CertificateCode (
  SectionHead TEXT,
  Code        TEXT,
  Label       TEXT,
  AmountNum   REAL
);

-- The working page printed after a check sheet: its title, whose figures
-- they are, the column heads and a note (one row), and its steps, a row
-- each in their order, the last the figure the sheet shows.
CREATE TABLE Working (
  Title      TEXT,
  Employee   TEXT,
  StepHead   TEXT,
  AmountHead TEXT,
  Note       TEXT,
  EOE        TEXT
);
INSERT INTO Working VALUES ('', '', '', '', '', '');

CREATE TABLE WorkingSteps (
  StepNum   REAL,
  Step      TEXT,
  AmountNum REAL
);
