// CoInitializeEx counts per thread: S_OK first, S_FALSE after, each balanced
// by CoUninitialize; a second call may not change the concurrency model.
#include "orvcom/runtime.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(Apartment, CountsInitialisationsPerThread) {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    HRESULT elsewhere = E_FAIL;
    std::thread other([&] {
        elsewhere = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        CoUninitialize();
    });
    other.join();
    EXPECT_EQ(elsewhere, S_OK) << "another thread has an initialisation count of its own";
    CoUninitialize();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE)
        << "one CoUninitialize must leave the first initialisation in place";
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    CoUninitialize();
}

TEST(Apartment, RefusesAChangeOfModel) {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK)
        << "the refused call must not count";
    CoUninitialize();
}

TEST(Apartment, UninitialisingTooOftenIsHarmless) {
    CoUninitialize();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    CoUninitialize();
}

} // namespace
