-- Fluvo scenario database: the stock records shipped with the program.
-- Every stock row is protected (Deletable = 0, False): at normal access it can be viewed and
-- loaded but neither changed nor deleted. Records that users make take the column default True.
-- Values are stored in the units of their columns (see schema.sql); each lies inside the range
-- that its editor allows.

-- ------------------------------------------------------------------------------------------------
-- Climate import settings: one row. A comma-delimited file with a header row and the columns
-- date, reference ET, rainfall; values outside 0 to 15 mm/day ET or above 250 mm/day rainfall are
-- flagged for review.
INSERT INTO ClimateImportFormat (DateOneColumn, DateColumn1, DateColumn2, DateColumn3, StartRow, NumberOfColumns,
    RainfallColumn, ETColumn, Deliminator, ETMax, ETMin, RainfallMax)
VALUES (-1, 1, 2, 3, 2, 3, 3, 2, 1, 15.0, 0.0, 250.0);

-- ------------------------------------------------------------------------------------------------
-- Soil types: one for each of the 11 texture classes of the soil guideline values.
-- Sources:
--  * Saturation, field capacity, wilting point, Tau, curve number, U and Alpha: the program's
--    soil guideline values for the 11 USDA texture classes. Saturation and wilting point are the
--    mean total porosity and -1500 kPa water retention of each class in Rawls, W.J.,
--    Brakensiek, D.L. and Saxton, K.E., 1982. Estimation of soil water properties. Transactions
--    of the ASAE 25(5): 1316-1320; field capacity is the guideline value itself, not Rawls'
--    -33 kPa retention.
--  * Saturated hydraulic conductivity K: Rawls, Brakensiek and Saxton (1982), Table 2, cm/h
--    converted to m/day (x 0.24) and given to the 0.1 m/day step of the soil editor. The five
--    finest classes fall below 0.1 m/day on texture alone; they carry 0.1 m/day, the smallest
--    non-zero value, which is also the order of magnitude that field tests give for structured
--    clay soils (Ritzema, H.P. (ed.), 1994. Drainage Principles and Applications. ILRI
--    Publication 16, Chapter 12).
--  * Water content of the saturated paste: twice the field-capacity water content, the rule of
--    thumb of Richards, L.A. (ed.), 1954. Diagnosis and Improvement of Saline and Alkali Soils.
--    USDA Agriculture Handbook 60 (the saturation percentage is about twice the field capacity).
--  * Leaching efficiency: decreasing from 1.0 for sand to 0.55 for clay, within the range that
--    Ayers, R.S. and Westcot, D.W., 1985. Water Quality for Agriculture. FAO Irrigation and
--    Drainage Paper 29 Rev. 1, gives for the leaching efficiency coefficient (0.3 for cracking
--    clays to 1.0 for sands).
--  * Drainage constant c: 0; it is kept with the record and used by no computation.
--  * Soil profile depth: 3.00 m, deeper than the rooting depth of every stock crop type.

INSERT INTO Soils VALUES ('Sand', 0.437, 0.115, 0.033, '2025-01-01T00:00:00', 'USDA texture class Sand; guideline values', 0.230, 0.69, 5.0, 0, 67, 10, 3.5, 1.00, 3.00, 0);
INSERT INTO Soils VALUES ('Loamy Sand', 0.437, 0.168, 0.055, '2025-01-01T00:00:00', 'USDA texture class Loamy Sand; guideline values', 0.336, 0.51, 1.5, 0, 67, 10, 3.5, 0.95, 3.00, 0);
INSERT INTO Soils VALUES ('Sandy Loam', 0.453, 0.245, 0.095, '2025-01-01T00:00:00', 'USDA texture class Sandy Loam; guideline values', 0.490, 0.37, 0.6, 0, 67, 10, 3.5, 0.90, 3.00, 0);
INSERT INTO Soils VALUES ('Loam', 0.463, 0.279, 0.117, '2025-01-01T00:00:00', 'USDA texture class Loam; guideline values', 0.558, 0.23, 0.3, 0, 81, 10, 3.5, 0.85, 3.00, 0);
INSERT INTO Soils VALUES ('Silt Loam', 0.501, 0.324, 0.133, '2025-01-01T00:00:00', 'USDA texture class Silt Loam; guideline values', 0.648, 0.17, 0.2, 0, 81, 10, 3.5, 0.80, 3.00, 0);
INSERT INTO Soils VALUES ('Sandy Clay Loam', 0.398, 0.241, 0.148, '2025-01-01T00:00:00', 'USDA texture class Sandy Clay Loam; guideline values', 0.482, 0.17, 0.1, 0, 89, 10, 3.5, 0.80, 3.00, 0);
INSERT INTO Soils VALUES ('Clay Loam', 0.464, 0.321, 0.197, '2025-01-01T00:00:00', 'USDA texture class Clay Loam; guideline values', 0.642, 0.11, 0.1, 0, 89, 10, 3.5, 0.70, 3.00, 0);
INSERT INTO Soils VALUES ('Silty Clay Loam', 0.471, 0.350, 0.208, '2025-01-01T00:00:00', 'USDA texture class Silty Clay Loam; guideline values', 0.700, 0.09, 0.1, 0, 89, 10, 3.5, 0.70, 3.00, 0);
INSERT INTO Soils VALUES ('Sandy Clay', 0.430, 0.311, 0.239, '2025-01-01T00:00:00', 'USDA texture class Sandy Clay; guideline values', 0.622, 0.09, 0.1, 0, 89, 10, 3.5, 0.65, 3.00, 0);
INSERT INTO Soils VALUES ('Silty Clay', 0.479, 0.371, 0.250, '2025-01-01T00:00:00', 'USDA texture class Silty Clay; guideline values', 0.742, 0.08, 0.1, 0, 89, 10, 3.5, 0.60, 3.00, 0);
INSERT INTO Soils VALUES ('Clay', 0.475, 0.368, 0.272, '2025-01-01T00:00:00', 'USDA texture class Clay; guideline values', 0.736, 0.06, 0.1, 0, 89, 10, 3.5, 0.55, 3.00, 0);

-- ------------------------------------------------------------------------------------------------
-- Drainage scenarios: no drains; pipe drains at typical depths and spacings (Ritzema, H.P. (ed.),
-- 1994. Drainage Principles and Applications. ILRI Publication 16: field drains 1.0-2.5 m deep,
-- spacings of 10-100 m or more depending on the soil's conductivity); with and without canal
-- seepage and tubewells. Every installed drain lies above its impermeable layer.

INSERT INTO Drains VALUES ('No drains', 0.10, 1.80, 50, '2025-01-01T00:00:00', 'No subsurface drainage; deep impermeable layer', 10.00, 0, 0.00, 0, 0.00, 0, 0);
INSERT INTO Drains VALUES ('Pipe 1.8m x 50m', 0.10, 1.80, 50, '2025-01-01T00:00:00', 'Pipe drains of a medium-textured soil', 10.00, 0, 0.00, 0, 0.00, -1, 0);
INSERT INTO Drains VALUES ('Pipe 1.5m x 30m', 0.10, 1.50, 30, '2025-01-01T00:00:00', 'Closer, shallower drains over a shallow barrier (fine soils)', 4.00, 0, 0.00, 0, 0.00, -1, 0);
INSERT INTO Drains VALUES ('Pipe 2.0m x 100m', 0.15, 2.00, 100, '2025-01-01T00:00:00', 'Deep, wide drains of a permeable soil', 20.00, 0, 0.00, 0, 0.00, -1, 0);
INSERT INTO Drains VALUES ('Pipe 1.8m + seepage', 0.10, 1.80, 50, '2025-01-01T00:00:00', 'Pipe drains with 1 mm/day seepage from a nearby canal', 10.00, -1, 1.00, 0, 0.00, -1, 0);
INSERT INTO Drains VALUES ('Tubewells + seepage', 0.10, 1.80, 50, '2025-01-01T00:00:00', 'Vertical drainage: tubewells pump 2 mm/day, canal seepage 1 mm/day', 10.00, -1, 1.00, -1, 2.00, 0, 0);

-- ------------------------------------------------------------------------------------------------
-- Crop types.
-- Sources:
--  * Stage lengths: Allen, R.G., Pereira, L.S., Raes, D. and Smith, M., 1998. Crop
--    Evapotranspiration. FAO Irrigation and Drainage Paper 56 (FAO-56), Table 11 (lengths of the
--    initial, development, mid-season and late-season stages, in days), for the region named
--    in each comment. The stages map onto this program's as: 20 % cover = end of the initial
--    stage; full cover = end of development; maturity = end of mid-season; harvest = end of the
--    late season. Emergence is taken 10 days after planting (5 for transplanted rice and for
--    the established lucerne stand) and the roots are taken to reach their maximum depth at
--    full cover, as FAO-56 assumes.
--  * Crop coefficient at full cover: FAO-56 Table 12, Kc mid (lucerne: Kc mid of alfalfa hay
--    with averaged cutting effects), times 100.
--  * Maximum root depth and depletion fraction p: FAO-56 Table 22 (root depth: a value inside
--    the range given). Root depth at planting: 0.15 m (0.10 m for transplanted rice), within the
--    0.15-0.20 m that FAO-56 gives for the initial stage.
--  * Yield response factor Ky (whole season): Doorenbos, J. and Kassam, A.H., 1979. Yield
--    Response to Water. FAO Irrigation and Drainage Paper 33, Table 24. FAO-33 gives no seasonal
--    Ky for paddy rice; 1.00 (yield in proportion to relative evapotranspiration) is used.
--  * Salinity threshold (ECe, dS/m) and slope (% yield decline per dS/m): Maas, E.V. and
--    Hoffman, G.J., 1977. Crop salt tolerance - current assessment. Journal of the Irrigation and
--    Drainage Division ASCE 103(IR2): 115-134, as tabled in FAO-29 Rev. 1 (Ayers and Westcot,
--    1985) and FAO-56 Table 23.
--  * Ponding: rice tolerates up to 10 cm of standing water without reducing transpiration; the
--    other crops have no ponding allowance and reduce transpiration under excess water.
-- Columns: Name, PlantingDate, HarvestDate, DateEdited, Comments, EmergenceDateXXX,
-- Cover20DateXXX, FullCoverDateXXX, MaturityDateXXX, MaxRootDateXXX, PlantingDepthXXX,
-- MaxRootDepthXXX, MaxCoverXXX, MulchCoverXXX, CropCoefficientXXX, AdjustInterceptionXXX,
-- InterceptionParameterAXXX, InterceptionParameterBXXX, ToleranceSlopeXXX,
-- ToleranceThresholdXXX, KyXXX, pFractionXXX, MaxPondDepthXXX, KcPondXXX, ReduceETExcessXXX,
-- Deletable.

INSERT INTO Crops VALUES ('Wheat', 335, 180, '2025-01-01T00:00:00', 'Winter wheat, sown 1 Dec; FAO-56 stages of the California desert (20/60/70/30)', 10, 20, 80, 150, 80, 0.15, 1.50, 100, 0, 115, 0, 1.00, 0, 7.10, 6.00, 1.05, 0.55, 0.0, 1.20, -1, 0);
INSERT INTO Crops VALUES ('Maize', 91, 150, '2025-01-01T00:00:00', 'Grain maize, sown 1 Apr; FAO-56 stages of Spain and California (30/40/50/30)', 10, 30, 70, 120, 70, 0.15, 1.20, 100, 0, 120, 0, 1.00, 0, 12.00, 1.70, 1.25, 0.55, 0.0, 1.20, -1, 0);
INSERT INTO Crops VALUES ('Cotton', 91, 195, '2025-01-01T00:00:00', 'Cotton, sown 1 Apr; FAO-56 stages of Egypt, Pakistan and California (30/50/60/55)', 10, 30, 80, 140, 80, 0.15, 1.40, 100, 0, 120, 0, 1.00, 0, 5.20, 7.70, 0.85, 0.65, 0.0, 1.20, -1, 0);
INSERT INTO Crops VALUES ('Rice', 121, 180, '2025-01-01T00:00:00', 'Paddy rice, transplanted 1 May; FAO-56 Mediterranean stages (30/30/80/40)', 5, 30, 60, 140, 60, 0.10, 0.50, 100, 0, 120, 0, 1.00, 0, 12.00, 3.00, 1.00, 0.20, 10.0, 1.20, 0, 0);
INSERT INTO Crops VALUES ('Tomato', 15, 155, '2025-01-01T00:00:00', 'Tomato, transplanted 15 Jan; FAO-56 stages of the California desert (25/40/60/30)', 10, 25, 65, 125, 65, 0.15, 1.00, 90, 0, 115, 0, 1.00, 0, 9.90, 2.50, 1.05, 0.40, 0.0, 1.20, -1, 0);
INSERT INTO Crops VALUES ('Lucerne', 1, 365, '2025-01-01T00:00:00', 'Lucerne (alfalfa) for hay, one year of an established stand; Kc with averaged cutting effects', 5, 10, 40, 340, 40, 0.15, 1.50, 100, 0, 95, 0, 1.00, 0, 7.30, 2.00, 1.10, 0.55, 0.0, 1.20, -1, 0);

-- ------------------------------------------------------------------------------------------------
-- Irrigation plans: at least one for each crop type.
--  * "FAO-56 RAW refill": one period over the whole season; irrigate when the depletion reaches
--    p of the total available moisture (p of the crop type, FAO-56 Table 22: the readily
--    available water) and return to field capacity (timing rule 4, amount rule 3, group "043").
--  * "Every 10 days 75 mm" (upland crops) and "Every 3 days 40 mm" (rice): a fixed interval
--    with a fixed amount (group "011").
--  * "Ponded 20-80 mm" (rice): irrigate when the ponded water falls to 20 mm and bring it back
--    to 80 mm (group "077"; needs drainage switched on).
--  * "Furrow 8 events" (cotton): a grid of eight dated furrow irrigations, as commonly scheduled
--    for cotton in central Arizona, 850 mm in all.
--  * "Pre-plant leaching" (cotton): the RAW refill of the season, with a pre-plant irrigation of
--    375 mm 30 days before sowing that leaches the salt of the last season below the drains
--    (Ayers and Westcot, 1985, FAO-29 Rev. 1: unless some water passes below the root zone,
--    the salt that the irrigation water brings stays there; refilling to field capacity alone
--    leaches none of it).
-- Irrigation water of 1.10 dS/m, typical of Colorado River water delivered in central Arizona.
-- Period lists hold 12 items of three digits (format "000"); unused periods carry "000" and the
-- harvest day as their finish day.

INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('FAO-56 RAW refill', 1, 0, '2025-01-01T00:00:00', 'Irrigate at 55% depletion of TAM, refill to field capacity', 'Wheat', -10, 0, 100, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 180, '180180180180180180180180180180180180', '000000000000000000000000000000000000', '043000000000000000000000000000000000', '055000000000000000000000000000000000', 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('Every 10 days 75 mm', 1, 0, '2025-01-01T00:00:00', 'Fixed interval of 10 days, 75 mm each', 'Wheat', -10, 0, 100, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 180, '180180180180180180180180180180180180', '075000000000000000000000000000000000', '011000000000000000000000000000000000', '010000000000000000000000000000000000', 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('FAO-56 RAW refill', 1, 0, '2025-01-01T00:00:00', 'Irrigate at 55% depletion of TAM, refill to field capacity', 'Maize', -10, 0, 100, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 150, '150150150150150150150150150150150150', '000000000000000000000000000000000000', '043000000000000000000000000000000000', '055000000000000000000000000000000000', 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('Every 10 days 75 mm', 1, 0, '2025-01-01T00:00:00', 'Fixed interval of 10 days, 75 mm each', 'Maize', -10, 0, 100, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 150, '150150150150150150150150150150150150', '075000000000000000000000000000000000', '011000000000000000000000000000000000', '010000000000000000000000000000000000', 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('FAO-56 RAW refill', 1, 0, '2025-01-01T00:00:00', 'Irrigate at 65% depletion of TAM, refill to field capacity', 'Cotton', -10, 0, 100, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 195, '195195195195195195195195195195195195', '000000000000000000000000000000000000', '043000000000000000000000000000000000', '065000000000000000000000000000000000', 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('Every 10 days 75 mm', 1, 0, '2025-01-01T00:00:00', 'Fixed interval of 10 days, 75 mm each', 'Cotton', -10, 0, 100, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 195, '195195195195195195195195195195195195', '075000000000000000000000000000000000', '011000000000000000000000000000000000', '010000000000000000000000000000000000', 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('Ponded 20-80 mm', 1, 0, '2025-01-01T00:00:00', 'Keep the paddy flooded: irrigate at 20 mm ponding, refill to 80 mm', 'Rice', -10, 0, 100, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 180, '180180180180180180180180180180180180', '080000000000000000000000000000000000', '077000000000000000000000000000000000', '020000000000000000000000000000000000', 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('Every 3 days 40 mm', 1, 0, '2025-01-01T00:00:00', 'Fixed interval of 3 days, 40 mm each', 'Rice', -10, 0, 100, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 180, '180180180180180180180180180180180180', '040000000000000000000000000000000000', '011000000000000000000000000000000000', '003000000000000000000000000000000000', 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('FAO-56 RAW refill', 1, 0, '2025-01-01T00:00:00', 'Irrigate at 40% depletion of TAM, refill to field capacity', 'Tomato', -10, 0, 100, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 155, '155155155155155155155155155155155155', '000000000000000000000000000000000000', '043000000000000000000000000000000000', '040000000000000000000000000000000000', 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('Every 10 days 75 mm', 1, 0, '2025-01-01T00:00:00', 'Fixed interval of 10 days, 75 mm each', 'Tomato', -10, 0, 100, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 155, '155155155155155155155155155155155155', '075000000000000000000000000000000000', '011000000000000000000000000000000000', '010000000000000000000000000000000000', 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('FAO-56 RAW refill', 1, 0, '2025-01-01T00:00:00', 'Irrigate at 55% depletion of TAM, refill to field capacity', 'Lucerne', -10, 0, 100, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 365, '365365365365365365365365365365365365', '000000000000000000000000000000000000', '043000000000000000000000000000000000', '055000000000000000000000000000000000', 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('Every 10 days 75 mm', 1, 0, '2025-01-01T00:00:00', 'Fixed interval of 10 days, 75 mm each', 'Lucerne', -10, 0, 100, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 365, '365365365365365365365365365365365365', '075000000000000000000000000000000000', '011000000000000000000000000000000000', '010000000000000000000000000000000000', 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('Furrow 8 events', 8, 0, '2025-01-01T00:00:00', 'Eight furrow irrigations, 850 mm in all', 'Cotton', -10, 0, 100, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, -1, 1, 195, '001045065080095110125145', '100090100110120120110100', '', '', 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('Pre-plant leaching', 1, -1, '2025-01-01T00:00:00', 'Leach 375 mm 30 days before sowing; irrigate at 65% depletion of TAM, refill to field capacity', 'Cotton', -30, 0, 375, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 195, '195195195195195195195195195195195195', '000000000000000000000000000000000000', '043000000000000000000000000000000000', '065000000000000000000000000000000000', 0);

-- ------------------------------------------------------------------------------------------------
-- A saved scenario that runs at once: cotton on a sandy loam with pipe drains at 1.8 m,
-- under the daily reference evapotranspiration and rainfall of AZMET Maricopa, Arizona
-- (Maricopa.cld beside this database; a climate path without a folder is taken from the
-- database's folder). Run 1 Jan 2010 to 31 Dec 2014 (day serials 40179 to 42004), the root
-- zone at field capacity, the water table at the drains, ECe 2, 3 and 4 dS/m in the root zone,
-- the saturated zone and the groundwater. Its cotton is leached before every sowing, so that over
-- the whole climate record (2003 to 2020) the drains run every year and the season's root-zone
-- ECe stays below cotton's threshold of 7.7 dS/m (FAO-29 Rev. 1).
INSERT INTO InputFiles VALUES ('Maricopa cotton', 'Sandy Loam', 'Pipe 1.8m x 50m', 'Maricopa.cld', 'Cotton',
    'Pre-plant leaching', '', '', '', '', '2025-01-01T00:00:00', 0, 0, 0, -1, 40179, 42004, '', -1, 0, 365, 0, -1, 1.40, 1.80, -1,
    2.0, 3.0, 4.0, '', '', NULL, 0.245, 0.245, 0.245, 2.0, 2.0, 2.0, 3.0, 4.0);
-- Its private copies: the scenario name right-aligned in 20 characters, "_", the base name.
INSERT INTO Soils VALUES ('     Maricopa cotton_Sandy Loam', 0.453, 0.245, 0.095, '2025-01-01T00:00:00', 'USDA texture class Sandy Loam; guideline values', 0.490, 0.37, 0.6, 0, 67, 10, 3.5, 0.90, 3.00, 0);
INSERT INTO Drains VALUES ('     Maricopa cotton_Pipe 1.8m x 50m', 0.10, 1.80, 50, '2025-01-01T00:00:00', 'Pipe drains of a medium-textured soil', 10.00, 0, 0.00, 0, 0.00, -1, 0);
INSERT INTO Crops VALUES ('     Maricopa cotton_Cotton', 91, 195, '2025-01-01T00:00:00', 'Cotton, sown 1 Apr; FAO-56 stages of Egypt, Pakistan and California (30/50/60/55)', 10, 30, 80, 140, 80, 0.15, 1.40, 100, 0, 120, 0, 1.00, 0, 5.20, 7.70, 0.85, 0.65, 0.0, 1.20, -1, 0);
INSERT INTO Irrigation (Name, NumberOfApplications, PreIrrigation, DateEdited, Comments, CropXXX, PreIrrigationDatXXX, PIRuleXXX, PreIrrigationAmountXXX, SalinityRuleActiveXXX, SalinityRuleXXX, SalinityRuleValueXXX, SalinityRuleTriggerValueXXX, InterceptionXXX, MaxFlowXXX, MaxFlowAmountXXX, WaterSalinityXXX, RainfallXXX, RainfallAmountXXX, RainfallDaysXXX, CDXXX, CDStartDateXXX, CDDurationXXX, GridXXX, StartDatXXX, IrrigationDurationXXX, DatesXXX, AmountsXXX, PlansXXX, TimingsXXX, Deletable)
    VALUES ('     Maricopa cotton_Pre-plant leaching', 1, -1, '2025-01-01T00:00:00', 'Leach 375 mm 30 days before sowing; irrigate at 65% depletion of TAM, refill to field capacity', 'Cotton', -30, 0, 375, 0, 0, 0, 0, 0, 0, 10.0, 1.10, 0, 10, 3, 0, 0, 0, 0, 1, 195, '195195195195195195195195195195195195', '000000000000000000000000000000000000', '043000000000000000000000000000000000', '065000000000000000000000000000000000', 0);
