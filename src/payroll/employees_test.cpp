// Employee records: numbers, look-up, saves in add and edit mode, and the payroll defaults.

#include "payroll/employees.h"

#include <gtest/gtest.h>

#include "store/coding.h"
#include "store/testing/booksfixture.h"

namespace payroll {
namespace {

using store::testing::Books;

EmployeeForm Form(const std::string& last, const std::string& first) {
    EmployeeForm f;
    f.lastName = last;
    f.firstName = first;
    f.payPeriods = 26;
    f.payRate = 1000;
    return f;
}

// Employees 100 ASHWELL, 101 BAKER and 103 BAKERY.
class EmployeesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        books.open();
        for (auto [no, last] : {std::pair{100, "ASHWELL"}, {101, "BAKER"}, {103, "BAKERY"}}) {
            EmployeeForm f = Form(last, "SAM");
            f.employeeNo = static_cast<std::int16_t>(no);
            ASSERT_TRUE(AddEmployee(store(), f).saved);
        }
    }
    store::DataStore& store() { return *books.store; }
    Books books;
};

TEST(EmployeeNumbers, FirstEmployeeOfAnEmptyFileIs100) {
    Books books;
    store::DataStore& store = books.open();
    ASSERT_EQ(store.file(store::FileId::Employees).count(), 0);
    EXPECT_EQ(NextEmployeeNumber(store), 100);
}

TEST_F(EmployeesTest, NextNumberFillsTheFirstGap) { EXPECT_EQ(NextEmployeeNumber(store()), 102); }

TEST_F(EmployeesTest, LookUp) {
    EXPECT_EQ(EmployeeLookup(store(), "XX").size(), 3u);
    EXPECT_EQ(EmployeeLookup(store(), "BAK"),
              (std::vector<std::string>{"101 BAKER           SAM       ",
                                        "103 BAKERY          SAM       "}));
    EXPECT_EQ(EmployeeLookup(store(), "BAKERY").size(), 1u);
    EXPECT_EQ(EmployeeLookup(store(), "103"),
              (std::vector<std::string>{"103 BAKERY          SAM       "}));
    EXPECT_TRUE(EmployeeLookup(store(), "50").empty());
    EXPECT_TRUE(EmployeeLookup(store(), "bak").empty());  // exact, case-sensitive
    EXPECT_TRUE(EmployeeLookup(store(), "").empty());
    EXPECT_EQ(LookupLineEmployee("103 BAKERY"), 103);
    EXPECT_EQ(LookupLineEmployee("99 X"), 0);
}

TEST_F(EmployeesTest, SavesAreRefusedWithABeepAndWriteNothing) {
    const struct {
        const char* name;
        void (*change)(EmployeeForm&);
        EmployeeFocus focus;
    } cases[] = {
        {"last name begins with a digit", [](EmployeeForm& f) { f.lastName = "9LIVES"; },
         EmployeeFocus::LastName},
        {"empty last name", [](EmployeeForm& f) { f.lastName = "  "; }, EmployeeFocus::LastName},
        {"no pay periods", [](EmployeeForm& f) { f.payPeriods = 0; }, EmployeeFocus::PayPeriods},
        {"negative pay periods", [](EmployeeForm& f) { f.payPeriods = -26; },
         EmployeeFocus::PayPeriods},
        {"negative pay rate", [](EmployeeForm& f) { f.payRate = -1; }, EmployeeFocus::PayRate},
        {"negative vacation rate", [](EmployeeForm& f) { f.vacationPayRate = -.04; },
         EmployeeFocus::VacationRate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmployeeForm f = Form("CARTER", "JO");
        c.change(f);
        const int beeps = books.messages.beeps();
        const EmployeeSaveResult r = AddEmployee(store(), f);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(books.messages.beeps(), beeps + 1);
        EXPECT_EQ(store().file(store::FileId::Employees).count(), 3);
    }
}

TEST_F(EmployeesTest, AddStartsTotalsAtZeroAndEditKeepsThem) {
    store::EmployeeRecord shown;
    int recordNo = 0;
    ASSERT_TRUE(FindEmployee(store(), 101, &shown, &recordNo));
    shown.ytdGrossPay = 5000;
    shown.holidayPayBalance = 80;
    shown.paidThisYear = "Y";
    ASSERT_TRUE(store().file(store::FileId::Employees).writeRecord(recordNo, shown).ok());

    EmployeeForm f = FormFromEmployee(shown);
    f.street = "  12 HIGH ST  ";
    f.married = true;
    f.allowances = 2.4;
    ASSERT_TRUE(SaveEmployee(store(), recordNo, shown, f).saved);
    store::EmployeeRecord r;
    ASSERT_TRUE(FindEmployee(store(), 101, &r));
    EXPECT_EQ(r.street, "12 HIGH ST");
    EXPECT_EQ(r.married, "Y");
    EXPECT_EQ(r.withholdingAllowances, 2);
    EXPECT_EQ(r.ytdGrossPay, 5000);
    EXPECT_EQ(r.holidayPayBalance, 80);
    EXPECT_EQ(r.paidThisYear, "Y");

    // A copy of the same employee added as new starts from nothing, under the next free number.
    const EmployeeSaveResult added = AddEmployee(store(), f);
    ASSERT_TRUE(added.saved);
    ASSERT_TRUE(FindEmployee(store(), 102, &r));
    EXPECT_EQ(r.ytdGrossPay, 0);
    EXPECT_EQ(r.holidayPayBalance, 0);
    EXPECT_EQ(store::Trim(r.purgeMark), "");
}

TEST_F(EmployeesTest, PayrollDefaultsSavedAsTyped) {
    PayrollDefaults d = DefaultsFromSettings(store().settings);
    d.socialSecurityRate = .062;
    d.socialSecurityWageBase = 0;
    d.deductionNames[0] = "UNION DUES";
    d.benefitNames[1] = "COMPANY CAR ALLOWANCE";  // 21 characters: the field holds 19
    ASSERT_TRUE(SavePayrollDefaults(store(), d).saved);
    books.open();
    EXPECT_EQ(store().settings.socialSecurityRate, .062f);
    EXPECT_EQ(store().settings.socialSecurityWageBase, 0);
    EXPECT_EQ(store().settings.deductionNames[0], "UNION DUES");
    EXPECT_EQ(store().settings.benefitNames[1], "COMPANY CAR ALLOWAN");

    d.stateRate = -.01;
    const DefaultsSaveResult refused = SavePayrollDefaults(store(), d);
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.refusedField, 7);
}

}  // namespace
}  // namespace payroll
