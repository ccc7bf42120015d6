#pragma once

// The station the finish tests write, for the core tests and the Review page
// tests alike: this header needs the core's store only, no test framework.

#include "store/WizDefs.h"

#include <filesystem>
#include <string>

namespace halverd::testing {

// A station ready to finish into `out`: version V35.0 on a CR6, three
// user-defined steps, three sonde parameters, a profile of 30 minutes every
// 60, no met and no telemetry.
inline void stationReadyToFinish(WizState& state, const std::filesystem::path& out)
{
    auto& v = state.vars;
    v.fileloc = out / "lake1.hvd";
    v.path = out / "lake1";
    v.PFLVer = "V35.0";
    v.StepType = 1;
    v.BotDepthType = 1;
    v.ProfDur = 30;
    v.ParamNames = "Temp_C,pH,Depth_m";
    v.telemetrytimes = "Telemetry stays on.";
    state.SONDEPARAMS.assign(wizdefs::TAVROPARAMS.begin(), wizdefs::TAVROPARAMS.end());
    state.WIZARDDEFS.set("loggertype", ".cr6");
    state.WIZARDDEFS.set("metloggertype", ".cr6");
    state.WIZARDDEFS.set("stepNum", "3");
    state.PROFILERDEFS.set("depthList", "1.5,3,6");
    state.PROFILERDEFS.set("PFL_MaxStepNum", "3");
    state.PROFILERDEFS.set("PFL_INTVL_Time", "60");
    state.PROFILERDEFS.set("SDI_Output_Num", "3");
    state.LABVIEWDEFS.set("ProfileOrder", "1,18,22");
    state.METDEFS.set("MET_Mode", "0");
}

// The station speaks Modbus and wants its register map, so that finishing
// also writes the communications program and the map.
inline void withModbusMap(WizState& state)
{
    state.PROFILERDEFS.set("COM_Mode", "1");
    state.METDEFS.set("COM_Mode", "1");
    state.MODBUSDEFS.set("MB_Use_Map", "True");
    // The sonde page's parameter IDs for the program's Modbus constant.
    state.MODBUSDEFS.set("MB_PFL_PARAM", "\"1,18,22\"");
    state.vars.hasModbus = true;
    state.vars.CreateSCADAMap = true;
}

// A register map as large as a station makes: every one of the first
// `params` Tavro parameters reported at each of `steps` steps (59 and 1,000
// give about 59,000 rows, some 1,200 pages). Call after withModbusMap.
inline void withLargeRegisterMap(WizState& state, int params, int steps)
{
    std::string names, ids;
    for (int k = 0; k < params; ++k) {
        const auto& p = wizdefs::TAVROPARAMS[static_cast<std::size_t>(k)];
        if (k > 0) {
            names += ',';
            ids += ',';
        }
        names += p.name;
        ids += p.id;
    }
    state.vars.ParamNames = names;
    state.LABVIEWDEFS.set("ProfileOrder", ids);
    state.MODBUSDEFS.set("MB_PFL_PARAM", "\"" + ids + "\"");
    state.PROFILERDEFS.set("SDI_Output_Num", std::to_string(params));
    state.PROFILERDEFS.set("PFL_MaxStepNum", std::to_string(steps));
}

}  // namespace halverd::testing
