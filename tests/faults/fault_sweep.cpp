#include "fault_sweep.h"

#include "fault_plan.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_object.h"
#include "orvcom/connection_points.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"
#include "support/edited_events.h"
#include "support/registry_sandbox.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <thread>

namespace orv::faults {

namespace {

bool Unloads(const std::filesystem::path& module) {
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return true; // never loaded
    auto canUnload = reinterpret_cast<PFN_DllCanUnloadNow>(dlsym(handle, "DllCanUnloadNow"));
    const bool unloads = canUnload && canUnload() == S_OK;
    dlclose(handle);
    return unloads;
}

} // namespace

std::string LastError() {
    com::ComPtr<IErrorInfo> info;
    com::Bstr text;
    if (GetErrorInfo(0, info.put()) != S_OK || !info || FAILED(info->GetDescription(text.put())))
        return {};
    return com::Utf16ToUtf8(text.view());
}

Result ResultOf(HRESULT status) {
    Result result;
    result.status = status;
    result.error = LastError();
    return result;
}

FaultRun RunOnce(const Operation& operation, std::size_t failAt) {
    FaultRun run;
    std::thread([&] {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        {
            const auto format = testing::CreateAudioFormat();
            testing::EditedEvents edited(*format);
            const auto events = [&] {
                return static_cast<int>(edited.values().size());
            };

            World world{*format, nullptr};
            if (operation.arrange)
                operation.arrange(world);
            run.before = testing::ReadHostValues(*format);
            run.eventsBefore = events();
            Plan().Arm(failAt, [&] {
                run.atFailure = testing::ReadHostValues(*format);
                run.eventsAtFailure = events();
            });
            run.result = operation.act(world);
            Plan().Disarm();
            run.steps = Plan().Steps();
            run.failed = Plan().Failed();
            run.after = testing::ReadHostValues(*format);
            run.eventsAfter = events();
        }
        CoUninitialize();
    }).join();
    run.standInsAlive = Plan().alive;
    run.libraryUnloads = Unloads(testing::LibraryPath());
    run.providersUnload = Unloads(testing::ProvidersPath());
    return run;
}

Sweep SweepSteps(const Operation& operation) {
    Sweep sweep;
    sweep.baseline = RunOnce(operation, 0);
    for (std::size_t step = 1; step <= sweep.baseline.steps.size(); ++step)
        sweep.runs.push_back(RunOnce(operation, step));
    return sweep;
}

} // namespace orv::faults
