// The drop-down list model: entries with item data, the selection and its
// Click notification, and the run-time errors of bad positions.
#include "runtime_error.h"
#include "sample_form.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orv::testing {
namespace {

class ComboBoxTest : public ::testing::Test {
protected:
    forms::Form form{SampleForm()};
    forms::ComboBox& list = form.Get<forms::ComboBox>(u"cboItems");
    int clicks = 0;

    void SetUp() override {
        list.Click.Connect([this] { ++clicks; });
    }
    void Fill(std::initializer_list<std::pair<const char16_t*, LONG>> entries) {
        for (const auto& [text, data] : entries) {
            list.AddItem(text);
            list.SetItemData(list.NewIndex(), data);
        }
    }
};

TEST_F(ComboBoxTest, EntriesKeepTheirOrderTextAndItemData) {
    EXPECT_EQ(list.NewIndex(), -1);
    Fill({{u"b", 20}, {u"a", 10}, {u"c", -7}});
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.NewIndex(), 2);
    EXPECT_EQ(list.List(0), u"b");
    EXPECT_EQ(list.List(1), u"a");
    EXPECT_EQ(list.ItemData(1), 10);
    EXPECT_EQ(list.ItemData(2), -7);
    EXPECT_EQ(list.ListIndex(), -1) << "adding selects nothing";
    EXPECT_EQ(clicks, 0);
}

TEST_F(ComboBoxTest, SettingListIndexClicksEveryTimeAlsoWithoutChange) {
    Fill({{u"a", 1}, {u"b", 2}});
    list.SetListIndex(1);
    list.SetListIndex(1);
    list.SetListIndex(-1);
    list.SetListIndex(-1);
    EXPECT_EQ(clicks, 4);
    list.SetListIndex(0);
    EXPECT_EQ(list.Text(), u"a");
}

TEST_F(ComboBoxTest, ListIndexChangedOnlyWhenThePositionChanges) {
    Fill({{u"a", 1}, {u"b", 2}});
    std::vector<SHORT> seen;
    list.ListIndexChanged.Connect([&](SHORT p) { seen.push_back(p); });
    list.SetListIndex(1);
    list.SetListIndex(1);
    list.SetListIndex(0);
    EXPECT_EQ(seen, (std::vector<SHORT>{1, 0}));
}

TEST_F(ComboBoxTest, RemovingEntriesMovesTheSelectionWithoutClick) {
    Fill({{u"a", 1}, {u"b", 2}, {u"c", 3}});
    list.SetListIndex(2);
    clicks = 0;
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.Text(), u"c");
    EXPECT_EQ(list.NewIndex(), -1);
    list.RemoveItem(1);
    EXPECT_EQ(list.ListIndex(), -1) << "the selected entry went";
    list.SetListIndex(0);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks, 1) << "only the explicit selection clicks";
}

TEST_F(ComboBoxTest, BadPositionsFailWithTheListRuntimeErrors) {
    Fill({{u"a", 1}, {u"b", 2}});
    list.SetListIndex(1);
    struct Case {
        const char* what;
        std::function<void()> action;
        HRESULT status;
    };
    const Case cases[] = {
        {"ListIndex past the end", [&] { list.SetListIndex(2); }, CTL_E_INVALIDPROPERTYVALUE},
        {"ListIndex below -1", [&] { list.SetListIndex(-2); }, CTL_E_INVALIDPROPERTYVALUE},
        {"List(-1)", [&] { (void)list.List(-1); }, CTL_E_INVALIDPROPERTYARRAYINDEX},
        {"List(2)", [&] { (void)list.List(2); }, CTL_E_INVALIDPROPERTYARRAYINDEX},
        {"ItemData(-1)", [&] { (void)list.ItemData(-1); }, CTL_E_INVALIDPROPERTYARRAYINDEX},
        {"ItemData(2)", [&] { (void)list.ItemData(2); }, CTL_E_INVALIDPROPERTYARRAYINDEX},
        {"SetItemData(5)", [&] { list.SetItemData(5, 1); }, CTL_E_INVALIDPROPERTYARRAYINDEX},
        {"RemoveItem(-1)", [&] { list.RemoveItem(-1); }, CTL_E_INVALIDPROPERTYARRAYINDEX},
        {"RemoveItem(2)", [&] { list.RemoveItem(2); }, CTL_E_INVALIDPROPERTYARRAYINDEX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOf(c.action), c.status) << c.what;
        EXPECT_EQ(list.ListCount(), 2) << c.what;
        EXPECT_EQ(list.ListIndex(), 1) << c.what << " changed the selection";
    }
    EXPECT_EQ(clicks, 1) << "a refused ListIndex raises no Click";
}

TEST_F(ComboBoxTest, AFullListRefusesMoreEntries) {
    for (int i = 0; i < 32767; ++i)
        list.AddItem(u"x");
    EXPECT_EQ(list.NewIndex(), 32766);
    EXPECT_EQ(FailureOf([&] { list.AddItem(u"one too many"); }), RuntimeErrorStatus(5));
    EXPECT_EQ(list.ListCount(), 32767);
}

TEST_F(ComboBoxTest, ObserversSeeEveryChangeOfTheEntries) {
    std::vector<std::string> seen;
    list.ItemAdded.Connect([&](SHORT p) { seen.push_back("add " + std::to_string(p)); });
    list.ItemDataChanged.Connect([&](SHORT p) { seen.push_back("data " + std::to_string(p)); });
    list.ItemRemoved.Connect([&](SHORT p) { seen.push_back("remove " + std::to_string(p)); });
    list.Cleared.Connect([&] { seen.push_back("clear"); });
    list.BackColorChanged.Connect([&](forms::OLE_COLOR) { seen.push_back("colour"); });
    Fill({{u"a", 1}, {u"b", 2}});
    list.RemoveItem(0);
    list.Clear();
    EXPECT_EQ(list.BackColor(), forms::WindowBackground);
    list.SetBackColor(forms::ButtonFace);
    list.SetBackColor(forms::ButtonFace);
    EXPECT_EQ(seen, (std::vector<std::string>{"add 0", "data 0", "add 1", "data 1", "remove 0",
                                              "clear", "colour"}));
}

} // namespace
} // namespace orv::testing
