-- Fluvo scenario database: the six tables, column for column in the order that the program relies on.
--
-- Conventions of this file:
--  * Column order is behaviour: copies of a record take columns 1 to n - 2 by position, the record
--    lists show the leading columns by position, and the validity test counts columns.
--  * Every text column compares without regard to letter case (COLLATE NOCASE), as names do
--    throughout the program.
--  * BOOLEAN columns hold -1 for True and 0 for False; DATETIME columns hold ISO 8601 texts
--    ("yyyy-MM-ddTHH:mm:ss"), which sort in time order.
--  * Every column that a new record, a private copy or a scenario saved without run settings
--    leaves unset has a default inside the editors' ranges; Deletable defaults to True, so that
--    records made by users (and their private copies) stay theirs to change.
--  * The record tables refuse a second row with the same key.
--  * No other table may exist: the validity test refuses a file with more or fewer tables.

CREATE TABLE ClimateImportFormat (
    DateOneColumn   BOOLEAN NOT NULL DEFAULT -1,
    DateColumn1     INTEGER NOT NULL DEFAULT 1,
    DateColumn2     INTEGER NOT NULL DEFAULT 2,
    DateColumn3     INTEGER NOT NULL DEFAULT 3,
    StartRow        INTEGER NOT NULL DEFAULT 2,
    NumberOfColumns INTEGER NOT NULL DEFAULT 3,
    RainfallColumn  INTEGER NOT NULL DEFAULT 3,
    ETColumn        INTEGER NOT NULL DEFAULT 2,
    Deliminator     INTEGER NOT NULL DEFAULT 1,
    ETMax           DOUBLE  NOT NULL DEFAULT 15.0,
    ETMin           DOUBLE  NOT NULL DEFAULT 0.0,
    RainfallMax     DOUBLE  NOT NULL DEFAULT 250.0
);

CREATE TABLE Crops (
    Name                      TEXT     NOT NULL COLLATE NOCASE,
    PlantingDate              INTEGER  NOT NULL DEFAULT 91,
    HarvestDate               INTEGER  NOT NULL DEFAULT 150,
    DateEdited                DATETIME,
    Comments                  TEXT     COLLATE NOCASE DEFAULT '',
    EmergenceDateXXX          INTEGER  NOT NULL DEFAULT 10,
    Cover20DateXXX            INTEGER  NOT NULL DEFAULT 30,
    FullCoverDateXXX          INTEGER  NOT NULL DEFAULT 70,
    MaturityDateXXX           INTEGER  NOT NULL DEFAULT 120,
    MaxRootDateXXX            INTEGER  NOT NULL DEFAULT 70,
    PlantingDepthXXX          DOUBLE   NOT NULL DEFAULT 0.15,
    MaxRootDepthXXX           DOUBLE   NOT NULL DEFAULT 1.00,
    MaxCoverXXX               INTEGER  NOT NULL DEFAULT 100,
    MulchCoverXXX             INTEGER  NOT NULL DEFAULT 0,
    CropCoefficientXXX        INTEGER  NOT NULL DEFAULT 100,
    AdjustInterceptionXXX     BOOLEAN  NOT NULL DEFAULT 0,
    InterceptionParameterAXXX DOUBLE   NOT NULL DEFAULT 1.00,
    InterceptionParameterBXXX INTEGER  NOT NULL DEFAULT 0,
    ToleranceSlopeXXX         DOUBLE   NOT NULL DEFAULT 0.00,
    ToleranceThresholdXXX     DOUBLE   NOT NULL DEFAULT 0.00,
    KyXXX                     DOUBLE   NOT NULL DEFAULT 1.00,
    pFractionXXX              DOUBLE   NOT NULL DEFAULT 0.50,
    MaxPondDepthXXX           DOUBLE   NOT NULL DEFAULT 0.0,
    KcPondXXX                 DOUBLE   NOT NULL DEFAULT 1.20,
    ReduceETExcessXXX         BOOLEAN  NOT NULL DEFAULT -1,
    Deletable                 BOOLEAN  NOT NULL DEFAULT -1,
    UNIQUE (Name)
);

CREATE TABLE Drains (
    Scenario         TEXT     NOT NULL COLLATE NOCASE,
    Size             DOUBLE   NOT NULL DEFAULT 0.10,
    Depth            DOUBLE   NOT NULL DEFAULT 1.80,
    Spacing          INTEGER  NOT NULL DEFAULT 50,
    DateEdited       DATETIME,
    Comments         TEXT     COLLATE NOCASE DEFAULT '',
    DepthToXXX       DOUBLE   NOT NULL DEFAULT 10.00,
    SeepageXXX       BOOLEAN  NOT NULL DEFAULT 0,
    SeepageRateXXX   DOUBLE   NOT NULL DEFAULT 0.00,
    TubewellsXXX     BOOLEAN  NOT NULL DEFAULT 0,
    TubewellsRateXXX DOUBLE   NOT NULL DEFAULT 0.00,
    InstalledXXX     BOOLEAN  NOT NULL DEFAULT -1,
    Deletable        BOOLEAN  NOT NULL DEFAULT -1,
    UNIQUE (Scenario)
);

CREATE TABLE InputFiles (
    Name                TEXT     NOT NULL COLLATE NOCASE,
    Soil                TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    Drainage            TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    Climate             TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    Crop1               TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    IPlan1              TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    Crop2               TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    IPlan2              TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    Crop3               TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    IPlan3              TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    DateSaved           DATETIME,
    IrrigationOffXXX    BOOLEAN  NOT NULL DEFAULT 0,
    DrainageOffXXX      BOOLEAN  NOT NULL DEFAULT 0,
    SalinityOffXXX      BOOLEAN  NOT NULL DEFAULT 0,
    SetXXX              BOOLEAN  NOT NULL DEFAULT 0,
    StartXXX            INTEGER  NOT NULL DEFAULT 0,
    FinishXXX           INTEGER  NOT NULL DEFAULT 0,
    FileNameXXX         TEXT     COLLATE NOCASE DEFAULT '',
    SummaryXXX          BOOLEAN  NOT NULL DEFAULT 0,
    SummaryHarvestXXX   BOOLEAN  NOT NULL DEFAULT 0,
    SummaryDateXXX      INTEGER  NOT NULL DEFAULT 365,
    SoilWaterDeficitXXX REAL     NOT NULL DEFAULT 0,
    SoilFCXXX           BOOLEAN  NOT NULL DEFAULT -1,
    SoilDepthXXX        REAL     NOT NULL DEFAULT 0,
    WaterTableDepthXXX  REAL     NOT NULL DEFAULT 0,
    WTDrainDepthXXX     BOOLEAN  NOT NULL DEFAULT 0,
    ECRootzoneXXX       REAL     NOT NULL DEFAULT 0,
    ECSaturatedZoneXXX  REAL     NOT NULL DEFAULT 0,
    ECGroundWaterXXX    REAL     NOT NULL DEFAULT 0,
    Crop4XXX            TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    IPlan4XXX           TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    CDDataFileXXX       TEXT     COLLATE NOCASE,
    SoilMC0XXX          REAL     NOT NULL DEFAULT 0,
    SoilMC1XXX          REAL     NOT NULL DEFAULT 0,
    SoilMC2XXX          REAL     NOT NULL DEFAULT 0,
    SoilSal0XXX         REAL     NOT NULL DEFAULT 0,
    SoilSal1XXX         REAL     NOT NULL DEFAULT 0,
    SoilSal2XXX         REAL     NOT NULL DEFAULT 0,
    SoilSal3XXX         REAL     NOT NULL DEFAULT 0,
    SoilSal4XXX         REAL     NOT NULL DEFAULT 0,
    UNIQUE (Name)
);

CREATE TABLE Irrigation (
    Name                        TEXT     NOT NULL COLLATE NOCASE,
    NumberOfApplications        INTEGER  NOT NULL DEFAULT 0,
    PreIrrigation               BOOLEAN  NOT NULL DEFAULT 0,
    DateEdited                  DATETIME,
    Comments                    TEXT     COLLATE NOCASE DEFAULT '',
    CropXXX                     TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    PreIrrigationDatXXX         INTEGER  NOT NULL DEFAULT -10,
    PIRuleXXX                   INTEGER  NOT NULL DEFAULT 0,
    PreIrrigationAmountXXX      DOUBLE   NOT NULL DEFAULT 100,
    SalinityRuleActiveXXX       BOOLEAN  NOT NULL DEFAULT 0,
    SalinityRuleXXX             INTEGER  NOT NULL DEFAULT 0,
    SalinityRuleValueXXX        DOUBLE   NOT NULL DEFAULT 0,
    SalinityRuleTriggerValueXXX DOUBLE   NOT NULL DEFAULT 0,
    InterceptionXXX             BOOLEAN  NOT NULL DEFAULT 0,
    MaxFlowXXX                  BOOLEAN  NOT NULL DEFAULT 0,
    MaxFlowAmountXXX            DOUBLE   NOT NULL DEFAULT 10.0,
    WaterSalinityXXX            DOUBLE   NOT NULL DEFAULT 0,
    RainfallXXX                 BOOLEAN  NOT NULL DEFAULT 0,
    RainfallAmountXXX           INTEGER  NOT NULL DEFAULT 10,
    RainfallDaysXXX             INTEGER  NOT NULL DEFAULT 3,
    CDXXX                       BOOLEAN  NOT NULL DEFAULT 0,
    CDStartDateXXX              INTEGER  NOT NULL DEFAULT 0,
    CDDurationXXX               INTEGER  NOT NULL DEFAULT 0,
    GridXXX                     BOOLEAN  NOT NULL DEFAULT 0,
    StartDatXXX                 INTEGER  NOT NULL DEFAULT 1,
    IrrigationDurationXXX       INTEGER  NOT NULL DEFAULT 0,
    DatesXXX                    TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    AmountsXXX                  TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    PlansXXX                    TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    TimingsXXX                  TEXT     NOT NULL COLLATE NOCASE DEFAULT '',
    Deletable                   BOOLEAN  NOT NULL DEFAULT -1,
    UNIQUE (Name, CropXXX)
);

CREATE TABLE Soils (
    Name                  TEXT     NOT NULL COLLATE NOCASE,
    Saturation            DOUBLE   NOT NULL DEFAULT 0.463,
    FieldCapacity         DOUBLE   NOT NULL DEFAULT 0.279,
    PWP                   DOUBLE   NOT NULL DEFAULT 0.117,
    DateEdited            DATETIME,
    Comments              TEXT     COLLATE NOCASE DEFAULT '',
    SaturatedPasteXXX     DOUBLE   NOT NULL DEFAULT 0.558,
    TauXXX                DOUBLE   NOT NULL DEFAULT 0.23,
    KvalueXXX             DOUBLE   NOT NULL DEFAULT 0.3,
    CvalueXXX             INTEGER  NOT NULL DEFAULT 10,
    CurveNumberXXX        INTEGER  NOT NULL DEFAULT 81,
    SoilEvapUXXX          INTEGER  NOT NULL DEFAULT 10,
    SoilEvapAlphaXXX      DOUBLE   NOT NULL DEFAULT 3.5,
    LeachingEfficiencyXXX DOUBLE   NOT NULL DEFAULT 0.85,
    SoilProfileXXX        DOUBLE   NOT NULL DEFAULT 3.00,
    Deletable             BOOLEAN  NOT NULL DEFAULT -1,
    UNIQUE (Name)
);
