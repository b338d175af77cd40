#pragma once

#include "app/BasePopup.h"
#include "input/ScrollViewDelegate.h"
#include "popups/social/CountryInfo.h"

#include <string>
#include <vector>

// The grid picker of the account's language or nation, opened over the settings popup. A new language
// is saved and restarts the game at the title, which loads its texts; a nation is saved at once. Both
// close with YES, so the opener can show the new choice.
//
// The two lists come from "Data/Country_Language.dat" and "Data/Country_Nation.dat", read once into a
// process-wide cache that the settings popup reads too.
class CountryPopup : public BasePopup, public eng::ScrollViewDelegate {
public:
    static CountryPopup* create(kCountryType kind);

    // The cached list of that kind in file order, read on first use; empty when its file was missing or
    // unreadable (logged) and for an unknown kind.
    static const std::vector<CountryInfo>& GetCountryList(kCountryType kind);
    // The string id whose style the list's names are drawn in (also the list's key in the cache); 0 for
    // an unknown kind.
    static int GetCountryStringIndex(kCountryType kind);
    // The first entry of the list whose code is `code`, or null.
    static const CountryInfo* FindCountry(kCountryType kind, const char* code);
    // "pub_flag_" + the flag file; empty (logged) when the name would not fit the frame-name buffer.
    static std::string FlagFrameName(const std::string& flagFile);
    // Reads both files into the cache; a list already cached keeps its entries.
    static void LoadCountryData();
    static void ReleaseCountryData();

    virtual bool initWithSize(kCountryType kind);
    // Every cell's handler; the cell's tag is its entry's place in the list.
    void menuYESCallback(eng::Ref* sender);

    kCountryType GetCountryType() const { return m_kind; }

    // For a view that names the picker its delegate (its own grid does not): the container is kept
    // within the view's minimum and maximum offsets on both axes.
    void scrollViewDidScroll(eng::ScrollView* view) override;
    // The engine's views do not zoom.
    void scrollViewDidZoom(eng::ScrollView*) {}

    std::string describe() const override { return "CountryPopup"; }

private:
    using BasePopup::initWithSize;

    // One cell of the grid, without image, sized and placed by its column and row.
    eng::MenuItem* CreateCell(const CountryInfo& entry, int index, int count);
    void CreateLanguage(eng::MenuItem* cell, const CountryInfo& entry);
    void CreateNation(eng::MenuItem* cell, const CountryInfo& entry);

    kCountryType m_kind = kCountryLanguage;
};
