/*
 * Checks the conversions between seconds, texts and calendar values in several time zones, at
 * fixed moments. ScopedZone switches the zone of the whole process for one case, Utc() builds
 * expected instants independently of that zone, and SetNow pins the clock for the functions that
 * read the present time. The zone must be in place before the utility is called, so each case
 * creates its ScopedZone first and loses it at the end of the loop body.
 */
#include "EngineTest.h"
#include "app/GGCommonUtil.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace {

// POSIX zone rules, so the tests need no time-zone database.
constexpr const char* kUtc = "UTC0";
// POSIX counts the offset westwards, so -9 means local time is nine hours ahead of UTC.
constexpr const char* kSeoul = "KST-9";
constexpr const char* kIndia = "IST-5:30";
constexpr const char* kNepal = "NPT-5:45";
// Summer time runs from the last Sunday of March to the last Sunday of October, ending at 03:00
// local time.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kZones[] = {kUtc, kSeoul, kIndia, kNepal, kBerlin};

// Sets TZ for its lifetime and restores the previous value.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            // Copied, because the setenv below may invalidate the pointer getenv returned.
            saved_ = old;
        }
        setenv("TZ", zone, 1);
        // The C library keeps its own zone state, and not every conversion function rereads TZ by
        // itself.
        tzset();
    }
    ~ScopedZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            // A variable that was not set is removed again, since an empty TZ is not the same as
            // none.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// Seconds since the epoch of a UTC date and time.
long long Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm t{};
    // tm counts years from 1900 and months from 0, so March 2015 is stored as 115 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // timegm ignores TZ, unlike mktime, so expected values stay the same inside a ScopedZone.
    return static_cast<long long>(timegm(&t));
}

class TimeFormatTest : public testing_support::EngineTest {
protected:
    // Pins the time of day the utility reads.
    void SetNow(long long seconds) {
        // Makes a new clock each time, so a test can call this once per case; `clock` keeps it
        // reachable for later changes.
        clock = std::make_shared<eng::FixedStepClock>(1.0 / 64, eng::TimeOfDay{seconds, 0});
        eng::Clock::install(clock);
    }
};

// Below one hour there is no hour field: 3599 gives "59:59" and 3600 gives "01:00:00". 86399 is
// the last value read as a duration; from 86400 on the same function returns a date.
TEST_F(TimeFormatTest, DurationsAreTheSameInEveryZone) {
    struct Case {
        long seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00"},       {59, "00:59"},      {300, "05:00"},      {3599, "59:59"},
        {3600, "01:00:00"}, {3661, "01:01:01"}, {86399, "23:59:59"},
    };
    for (const char* zone : kZones) {
        ScopedZone scoped(zone);
        for (const Case& c : cases) {
            EXPECT_EQ(GGCommonUtil::GetTimeToString(c.seconds), c.text) << zone << " " << c.seconds;
        }
    }
}

TEST_F(TimeFormatTest, FromADayOnTheValueIsALocalDateAndTime) {
    struct Case {
        const char* zone;
        long seconds;
        const char* text;
    };
    const long march2 = static_cast<long>(Utc(2015, 3, 2, 10, 20, 30));
    // 86400 is midnight of 2 January in UTC and 09:00 in Seoul. India's half hour shows that
    // minutes shift too: 10:20:30 + 5:30 = 15:50:30.
    const Case cases[] = {
        {kUtc, 86400, "1970-01-02 00:00:00"},
        {kSeoul, 86400, "1970-01-02 09:00:00"},
        {kUtc, march2, "2015-03-02 10:20:30"},
        {kIndia, march2, "2015-03-02 15:50:30"},
    };
    for (const Case& c : cases) {
        ScopedZone scoped(c.zone);
        EXPECT_EQ(GGCommonUtil::GetTimeToString(c.seconds), c.text) << c.zone << " " << c.seconds;
    }
}

TEST_F(TimeFormatTest, RemainingTimes) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are dropped, not rounded: 86399.5 stays below a day. The huge value is held at
    // 2147483647 = 24855 x 86400 + 11647, and 11647 s is 03:14:07. "Day" has no plural form.
    const Case cases[] = {
        {0, "00:00"},
        {59.99, "00:59"},
        {3599.9, "59:59"},
        {3600, "01:00:00"},
        {86399.5, "23:59:59"},
        {86400, "1Day 00:00:00"},
        {86400 + 3600 + 60 + 1, "1Day 01:01:01"},
        {3 * 86400 + 23 * 3600 + 59 * 60 + 59, "3Day 23:59:59"},
        // Out of the int range or not a number: bounded, never undefined.
        {1e12, "24855Day 03:14:07"},
        {std::numeric_limits<double>::quiet_NaN(), "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GGCommonUtil::GetTimeFromRemainSec(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(TimeFormatTest, ServerDateTimesAreReadAsLocalTime) {
    struct Case {
        const char* zone;
        const char* text;
        long long expected;
    };
    // Missing time fields count as zero, as does an unreadable one ("xx"), and a fourth time field
    // is ignored. An oversized seconds field is limited to 100000000 and still added to the rest.
    // Nepal: 10:20:30 - 5:45 = 04:35:30 UTC.
    const Case cases[] = {
        {kUtc, "2015-03-02 10:20:30", Utc(2015, 3, 2, 10, 20, 30)},
        {kUtc, "2015-03-02 10:20:30 ", Utc(2015, 3, 2, 10, 20, 30)},
        {kUtc, "2015-03-02", Utc(2015, 3, 2)},
        {kUtc, "2015-03-02 10:20:30:45", Utc(2015, 3, 2, 10, 20, 30)},
        {kUtc, "2015-03-02 10:xx:30", Utc(2015, 3, 2, 10, 0, 30)},
        {kUtc, "2015-03-02 10:20:99999999999999999999", Utc(2015, 3, 2, 10, 20, 0) + 100000000},
        {kSeoul, "2015-03-02 10:20:30", Utc(2015, 3, 2, 1, 20, 30)},
        {kNepal, "2015-03-02 10:20:30", Utc(2015, 3, 2, 4, 35, 30)},
        {kBerlin, "2015-01-15 12:00:00", Utc(2015, 1, 15, 11)},
        // Daylight saving is taken as off: a summer time is read as standard time, an hour late.
        {kBerlin, "2015-07-01 12:00:00", Utc(2015, 7, 1, 11)},
    };
    for (const Case& c : cases) {
        ScopedZone scoped(c.zone);
        EXPECT_EQ(GGCommonUtil::GetStringToTime(c.text), c.expected) << c.zone << " " << c.text;
    }
}

TEST_F(TimeFormatTest, NextMondayIsTheComingMidnightPlusTheSeconds) {
    struct Case {
        const char* zone;
        long long now;
        long long expected;
    };
    // Utc() treats its arguments as UTC, so subtracting the zone's offset turns a local wall time
    // into its real instant. Seoul's Sunday 10:20:30 becomes 01:20:30 UTC.
    const long long zoneOffsetSeoul = 9 * 3600;
    const long long zoneOffsetIndia = 5 * 3600 + 1800;
    const Case cases[] = {
        // Sunday 10:20:30 local -> Monday 00:00:30.
        {kUtc, Utc(2015, 3, 1, 10, 20, 30), Utc(2015, 3, 2, 0, 0, 30)},
        {kSeoul, Utc(2015, 3, 1, 10, 20, 30) - zoneOffsetSeoul, Utc(2015, 3, 2, 0, 0, 30) - zoneOffsetSeoul},
        {kIndia, Utc(2015, 3, 1, 10, 20, 30) - zoneOffsetIndia, Utc(2015, 3, 2, 0, 0, 30) - zoneOffsetIndia},
        // On a Monday it is the Monday a week later.
        {kUtc, Utc(2015, 3, 2, 10, 20, 30), Utc(2015, 3, 9, 0, 0, 30)},
        // Saturday 23:59:59 -> Monday 00:00:59.
        {kUtc, Utc(2015, 3, 7, 23, 59, 59), Utc(2015, 3, 9, 0, 0, 59)},
    };
    for (const Case& c : cases) {
        ScopedZone scoped(c.zone);
        SetNow(c.now);
        // Near 1.4e9 rounding to a float moves the value by at most 64 s, while a wrong day or
        // zone offset would miss by far more than the allowed difference.
        const double monday = GGCommonUtil::GetNextMonday();
        // Single precision carries 128 s steps at these times.
        EXPECT_NEAR(monday, static_cast<double>(c.expected), 128.0) << c.zone << " " << c.now;
    }
}

TEST_F(TimeFormatTest, CalendarValuesFollowTheLocalZone) {
    struct Case {
        const char* zone;
        int day;
        const char* yearMonth;
        int yearMonthNumber;
        int hour;
    };
    const Case cases[] = {
        {kUtc, 28, "02.2015", 201502, 20},
        {kSeoul, 1, "03.2015", 201503, 5},
    };
    // One instant serves both zones: 20:00 UTC on 28 February is 05:00 on 1 March in Seoul, so
    // day, month and hour all differ. The month number is year x 100 + month.
    SetNow(Utc(2015, 2, 28, 20));
    for (const Case& c : cases) {
        ScopedZone scoped(c.zone);
        EXPECT_EQ(GGCommonUtil::getCurrentDay(), c.day) << c.zone;
        EXPECT_EQ(GGCommonUtil::GetCurYearMonth(), c.yearMonth) << c.zone;
        EXPECT_EQ(GGCommonUtil::GetCurYearMonthDate(), c.yearMonthNumber) << c.zone;
        EXPECT_EQ(GGCommonUtil::getCurrentDateTime()->tm_hour, c.hour) << c.zone;
    }
    // Seconds since the epoch do not depend on the zone, so this needs no ScopedZone.
    EXPECT_EQ(GGCommonUtil::getCurrentTime(), Utc(2015, 2, 28, 20));
}

TEST_F(TimeFormatTest, UnreadableClockCountsAsTheEpochWithALogLine) {
    ScopedZone scoped(kUtc);
    clock->failTimeOfDay(true);
    // Zero alone could also be a real reading of the epoch; the log line, which must come from
    // this call, tells the failure apart.
    eng::Log::clear();
    EXPECT_EQ(GGCommonUtil::getCurrentTime(), 0);
    EXPECT_TRUE(eng::Log::contains("time of day cannot be read"));
}

} // namespace
