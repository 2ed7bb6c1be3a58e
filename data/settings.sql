-- The settings database as shipped: one table, one row of the rates a
-- company may adjust. Percentages are held as the percent figure.

-- The version of these tables. Raise it whenever a table or column is added:
-- an installed program's per-user copy of this file is upgraded to it.
PRAGMA user_version = 1;

CREATE TABLE Setup (
  PensionCont       DOUBLE,
  EmployerPenCont   DOUBLE,
  EmployeeUIF       DOUBLE,
  EmployerUIF       DOUBLE,
  SkillLevy         DOUBLE,
  ProvCont          DOUBLE,
  EmployerProvCont  DOUBLE,
  UIFLimit          DOUBLE,
  TAIncRate8020     DOUBLE,
  CompCarFBRate8020 DOUBLE,
  CompCarMPYesNo    BOOLEAN
);
INSERT INTO Setup VALUES (7.5, 7.5, 1, 1, 1, 0, 0, 14872, 0.8, 0.8, 0);
