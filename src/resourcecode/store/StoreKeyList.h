// Every key of the configuration store that the code reads or writes, once:
// its dictionary, its name (as the station file, the drafts and the templates
// spell it), the kind of value it holds and its default. Within a dictionary
// the keys with defaults come in the order of the defaults, which is the line
// order of the station file. Keys without a default are added by the page that
// asks for them (the met sensors' keys) or only ever come from a file.
//
// Included by store/StoreKeys.h and store/StoreKeys.cpp with
//   HALVERD_KEY(dictionary, name, kind, default)     a key of the defaults
//   HALVERD_EXTRA_KEY(dictionary, name, kind)        a key without a default
// defined; this file defines nothing else and has no include guard on purpose.
// clang-format off

// ---- WIZARDDEFS: the wizard's own settings -----------------------------------
HALVERD_KEY(wizard, codeid, Text, "")
HALVERD_KEY(wizard, pflType, Whole, "0")               // legacy flags of older files
HALVERD_KEY(wizard, unitType, Whole, "0")
HALVERD_KEY(wizard, reelType, Whole, "0")
HALVERD_KEY(wizard, cableType, Whole, "0")
HALVERD_KEY(wizard, cableLen, Whole, "2")              // row of LENGTHS
HALVERD_KEY(wizard, waterCol, Metres, "1.00")
HALVERD_KEY(wizard, stepNum, Whole, "39")
HALVERD_KEY(wizard, stepDist, Metres, "1.000000")
HALVERD_KEY(wizard, profileNum, Whole, "1")
HALVERD_KEY(wizard, solarResistor, Decimal, "147.000000")
HALVERD_KEY(wizard, solarConstMult, Decimal, "0.000000")
HALVERD_KEY(wizard, solarAskInit, Whole, "-1")
HALVERD_KEY(wizard, baroAskInit, Whole, "-1")
HALVERD_KEY(wizard, templateType, Whole, "1")
HALVERD_KEY(wizard, ParkIntervalType, Whole, "1")
HALVERD_KEY(wizard, showSondeIntro, Whole, "0")
HALVERD_KEY(wizard, loggertype, Text, "")              // ".cr1", ".cr1x" or ".cr6"
HALVERD_KEY(wizard, metloggertype, Text, "")
HALVERD_KEY(wizard, metsuitetype, Whole, "0")          // row of SUITES
HALVERD_KEY(wizard, CustomMetSuite, Text, "")

// ---- PROFILERDEFS: the profile program's constants ----------------------------
HALVERD_KEY(profiler, PFL_Direction, Whole, "1")       // 0 bottom to top, 1 top to bottom
HALVERD_KEY(profiler, PFL_End_Depth_X, Metres, "1.000000")
HALVERD_KEY(profiler, PFL_Start_Depth_X, Metres, "1.000000")
HALVERD_KEY(profiler, PFL_Park_Depth_X, Metres, "2.000000")
HALVERD_KEY(profiler, PFL_Step_Distance, Metres, "1.000000")
HALVERD_KEY(profiler, PFL_MaxStepNum, Whole, "1")
HALVERD_KEY(profiler, SDI_Output_Num, Whole, "1")
HALVERD_KEY(profiler, PFL_INTVL_Offset, Minutes, "0")
HALVERD_KEY(profiler, PFL_INTVL_Time, Minutes, "1440")
HALVERD_KEY(profiler, PFL_Cable_length, Metres, "50.00")
HALVERD_KEY(profiler, PFL_WinchHeight, Metres, "2.00")
HALVERD_KEY(profiler, PFL_NO_DFinder_Depth, Metres, "0.000000")
HALVERD_KEY(profiler, PFL_FixedRefDistFromBottom, Metres, "1.00")
HALVERD_KEY(profiler, PFL_FixedRefSonde_Delta, Metres, "0.00")
HALVERD_KEY(profiler, PFL_Safety_Distance, Metres, "0.5")
HALVERD_KEY(profiler, DF_MaxWaterDepth, Metres, "1.000000")
HALVERD_KEY(profiler, PFL_PercentCheckDepth, Whole, "80")   // percent of the profile
HALVERD_KEY(profiler, COM_Mode, Text, "0")             // "0", "1", "2" or a custom "&H…"
HALVERD_KEY(profiler, depthList, List, "")             // the listed step depths
HALVERD_KEY(profiler, PFL_StabilizeSonde, Whole, "3")  // flags: 1 at the steps, 2 parked
HALVERD_KEY(profiler, PFL_WipeSonde, Whole, "2")       // flags: 1 at the steps, 2 parked
HALVERD_KEY(profiler, SDI_HR_INTVL_Time, Minutes, "60")
HALVERD_KEY(profiler, SDI_HR_INTVL_Offset, Minutes, "55")
HALVERD_KEY(profiler, PFL_StabDelay, Seconds, "60")
HALVERD_KEY(profiler, RADAR_Height, Metres, "0.000000")
HALVERD_KEY(profiler, RADAR_Multiplyer, Decimal, "0.3048")
HALVERD_KEY(profiler, PFL_DatumRefType, Whole, "0")
HALVERD_KEY(profiler, PFL_DatumDistance, Metres, "0.000000")
HALVERD_KEY(profiler, MODEM_ResetInterval, Minutes, "1440")
HALVERD_KEY(profiler, MODEM_ResetOffset, Minutes, "1432")
HALVERD_KEY(profiler, PFL_SondeType, Whole, "1")       // row of SONDETYPE
HALVERD_KEY(profiler, PFL_DFPower, Whole, "1")
HALVERD_KEY(profiler, TAVRO_WakeTime, Whole, "-1")
HALVERD_KEY(profiler, TAVRO_DepthMode, Whole, "2")
HALVERD_KEY(profiler, PFL_BottomDepthType, Whole, "0") // row of DEPTHS
HALVERD_KEY(profiler, PFL_StepType, Whole, "0")        // StepType
HALVERD_KEY(profiler, file, Text, "")                  // the profile program's file
HALVERD_EXTRA_KEY(profiler, ProgVersion, Text)         // only in files of older wizards

// ---- LABVIEWDEFS: what the data viewer reads ---------------------------------
HALVERD_KEY(labview, FileType, Whole, "0")
HALVERD_KEY(labview, N_Entries, Whole, "0")
HALVERD_KEY(labview, Date, Text, "")
HALVERD_KEY(labview, MetOrder, List, "")
HALVERD_KEY(labview, ProfileOrder, List, "")           // the sonde's parameter IDs
HALVERD_KEY(labview, hasMet, Whole, "0")
HALVERD_KEY(labview, file, Text, "")

// ---- METDEFS: the met and communications program ------------------------------
HALVERD_KEY(met, COM_Mode, Text, "0")                  // as PROFILERDEFS' COM_Mode
HALVERD_KEY(met, MET_Mode, Whole, "-1")
HALVERD_KEY(met, MET_INTVL_Time, Minutes, "15")
HALVERD_KEY(met, MET_INTVL_Offset, Minutes, "0")
HALVERD_KEY(met, MET_Duration, Minutes, "2")
HALVERD_EXTRA_KEY(met, MET_GMXParams, Text)
HALVERD_EXTRA_KEY(met, MET_GMXModel, Text)
HALVERD_EXTRA_KEY(met, MET_GMXhasSolar, Whole)
HALVERD_EXTRA_KEY(met, MET_WindSpdMulti, Decimal)
HALVERD_EXTRA_KEY(met, MET_HasCompass, Whole)
HALVERD_EXTRA_KEY(met, MET_HasRain, Text)
HALVERD_EXTRA_KEY(met, MET_hasSolar, Whole)
HALVERD_EXTRA_KEY(met, MET_HasBaro, Text)
HALVERD_EXTRA_KEY(met, MET_BarometerCoeff, Decimal)
HALVERD_EXTRA_KEY(met, MET_BarometerOffset, Decimal)
HALVERD_EXTRA_KEY(met, MET_RainMulti, Decimal)
HALVERD_EXTRA_KEY(met, MET_solarRadiationCoeff, Decimal)

// ---- MODBUSDEFS ---------------------------------------------------------------
HALVERD_KEY(modbus, MB_PFL_Addr, Whole, "10")
HALVERD_KEY(modbus, MB_SlaveID, Whole, "100")
HALVERD_KEY(modbus, MB_DataType, Whole, "1")           // row of MODDT
HALVERD_KEY(modbus, MB_Baud, Whole, "115200")
HALVERD_KEY(modbus, MB_Parity, Whole, "0")
HALVERD_KEY(modbus, MB_Type, Whole, "1")               // row of MODPROT
HALVERD_KEY(modbus, MB_Use_Map, Text, "true")
HALVERD_KEY(modbus, MB_PFL_PARAM, Text, "")            // the parameter IDs, quoted

// ---- GOESDEFS -----------------------------------------------------------------
HALVERD_KEY(goes, GOES_ID, Text, "")
HALVERD_KEY(goes, GOES_TxTime, Seconds, "10")
HALVERD_KEY(goes, GOES_ST_Channel, Whole, "0")
HALVERD_KEY(goes, GOES_ST_Baud, Whole, "300")
HALVERD_KEY(goes, GOES_ST_Intvl, Text, "")             // "dd:hh:mm:ss"
HALVERD_KEY(goes, GOES_ST_Offset, Text, "")            // "dd:hh:mm:ss"
HALVERD_KEY(goes, GOES_R_Channel, Whole, "0")
HALVERD_KEY(goes, GOES_R_Baud, Whole, "300")
HALVERD_KEY(goes, GOES_R_Intvl, Text, "")
HALVERD_KEY(goes, GOES_TX_Type, Whole, "2")            // code of GOESDATATYPE

// clang-format on
