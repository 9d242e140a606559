// The form lifecycle: load runs the load step once, a modal show goes through
// the process's presenter and ends when the form is hidden or closed, and an
// unloaded form can be neither loaded nor shown.
#include "orvforms/scripted_presenter.h"
#include "runtime_error.h"
#include "sample_form.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orv::testing {
namespace {

// A presenter that records the form's visibility when asked to show it, then
// runs what the test gives it.
class RecordingPresenter final : public forms::Presenter {
public:
    explicit RecordingPresenter(std::function<void(forms::Form&)> act) : act_(std::move(act)) {}
    void ShowModal(forms::Form& form) override {
        visibleWhenShown = form.Visible();
        loadedWhenShown = form.State() == forms::FormState::Loaded;
        act_(form);
    }
    bool visibleWhenShown = false;
    bool loadedWhenShown = false;

private:
    std::function<void(forms::Form&)> act_;
};

class FormLifecycleTest : public ::testing::Test {
protected:
    forms::Form form{SampleForm()};
    int loads = 0;
    void SetUp() override {
        form.SetLoadStep([this] { ++loads; });
    }
};

TEST_F(FormLifecycleTest, LoadRunsTheLoadStepOnce) {
    EXPECT_EQ(form.State(), forms::FormState::Created);
    EXPECT_EQ(loads, 0) << "creating does not load";
    form.Load();
    form.Load();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(form.State(), forms::FormState::Loaded);
    EXPECT_FALSE(form.Visible());
}

TEST_F(FormLifecycleTest, AFailingLoadStepLeavesTheFormUnloaded) {
    form.SetLoadStep([] { com::ThrowRuntimeError(com::RuntimeError::InvalidPropertyValue); });
    EXPECT_EQ(FailureOf([&] { form.Load(); }), CTL_E_INVALIDPROPERTYVALUE);
    EXPECT_EQ(form.State(), forms::FormState::Unloaded);
    EXPECT_EQ(FailureOf([&] { form.Load(); }), RuntimeErrorStatus(364));
}

TEST_F(FormLifecycleTest, ShowModalWithoutAPresenterFailsAtOnceWithoutLoading) {
    forms::ScopedPresenter none(nullptr);
    try {
        form.ShowModal();
        FAIL() << "the show did not fail";
    } catch (const com::ComError& error) {
        EXPECT_EQ(error.status(), E_FAIL);
        EXPECT_NE(error.description().find(u"no presenter"), std::u16string::npos);
    }
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(form.Visible());
}

TEST_F(FormLifecycleTest, ShowModalLoadsShowsAndEndsWhenTheFormIsHidden) {
    auto presenter = std::make_shared<RecordingPresenter>([](forms::Form& f) { f.Hide(); });
    forms::ScopedPresenter installed(presenter);
    std::vector<bool> visibility;
    form.VisibleChanged.Connect([&](bool v) { visibility.push_back(v); });
    EXPECT_EQ(form.ShowModal(), forms::ModalOutcome::Hidden);
    EXPECT_TRUE(presenter->loadedWhenShown);
    EXPECT_TRUE(presenter->visibleWhenShown);
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
    EXPECT_EQ(form.State(), forms::FormState::Loaded) << "hiding is not unloading";
    EXPECT_EQ(loads, 1);
}

TEST_F(FormLifecycleTest, ClosingByTheTitleBarControlIsADistinctOutcome) {
    forms::ScopedPresenter installed(
        std::make_shared<RecordingPresenter>([](forms::Form& f) { f.CloseByTitleBarControl(); }));
    EXPECT_EQ(form.ShowModal(), forms::ModalOutcome::ClosedByTitleBarControl);
    EXPECT_FALSE(form.Visible());
    forms::ScopedPresenter hiding(
        std::make_shared<RecordingPresenter>([](forms::Form& f) { f.Hide(); }));
    EXPECT_EQ(form.ShowModal(), forms::ModalOutcome::Hidden) << "each show has its own outcome";
}

TEST_F(FormLifecycleTest, APresenterThatReturnsWhileTheFormIsShownFailsTheShow) {
    forms::ScopedPresenter installed(std::make_shared<RecordingPresenter>([](forms::Form&) {}));
    EXPECT_EQ(FailureOf([&] { form.ShowModal(); }), E_UNEXPECTED);
    EXPECT_FALSE(form.Visible());
}

TEST_F(FormLifecycleTest, AFormShownAlreadyCannotBeShownModallyAgain) {
    HRESULT nested = S_OK;
    forms::ScopedPresenter installed(std::make_shared<RecordingPresenter>([&](forms::Form& f) {
        nested = FailureOf([&] { f.ShowModal(); });
        f.Hide();
    }));
    form.ShowModal();
    EXPECT_EQ(nested, RuntimeErrorStatus(400));
}

TEST_F(FormLifecycleTest, AnErrorInsideTheShowHidesTheFormAndPassesOn) {
    forms::ScopedPresenter installed(std::make_shared<RecordingPresenter>(
        [](forms::Form&) { com::ThrowRuntimeError(com::RuntimeError::Overflow); }));
    EXPECT_EQ(FailureOf([&] { form.ShowModal(); }), CTL_E_OVERFLOW);
    EXPECT_FALSE(form.Visible());
}

TEST_F(FormLifecycleTest, AnUnloadedFormCanNeitherLoadNorShow) {
    forms::ScopedPresenter installed(
        std::make_shared<RecordingPresenter>([](forms::Form& f) { f.Hide(); }));
    std::vector<forms::FormState> states;
    form.StateChanged.Connect([&](forms::FormState s) { states.push_back(s); });
    form.Load();
    form.Unload();
    form.Unload();
    EXPECT_EQ(states, (std::vector{forms::FormState::Loaded, forms::FormState::Unloaded}));
    EXPECT_EQ(FailureOf([&] { form.ShowModal(); }), RuntimeErrorStatus(364));
    EXPECT_EQ(FailureOf([&] { form.Load(); }), RuntimeErrorStatus(364));
}

TEST_F(FormLifecycleTest, ControlsAreFoundByNameAndControlArrayIndex) {
    EXPECT_EQ(form.Get<forms::Frame>(u"fraGroup", 3).Caption(), u"Group");
    EXPECT_EQ(form.FindControl(u"fraGroup"), nullptr) << "an array element needs its index";
    EXPECT_EQ(FailureOf([&] { form.Get<forms::Frame>(u"fraGroup", 4); }), RuntimeErrorStatus(340));
    EXPECT_EQ(FailureOf([&] { form.Get<forms::Label>(u"cboItems"); }), CTL_E_TYPEMISMATCH);
    EXPECT_EQ(FailureOf([&] { form.Get<forms::Label>(u"lblMissing"); }), E_INVALIDARG);
    EXPECT_EQ(form.DefaultButton(), &form.Get<forms::CommandButton>(u"cmdOK"));
    EXPECT_EQ(form.CancelButton(), &form.Get<forms::CommandButton>(u"cmdCancel"));
}

} // namespace
} // namespace orv::testing
