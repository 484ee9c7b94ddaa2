// The twin operators and the composition planes of the main crystal as record lists, the members
// of their record editors (integer indices in standard mode, a real direction in Cartesian mode),
// and the settings the twins dialog holds for all twins.
#pragma once

#include "counted_records.h"

// Twin operators 1..ntwin.
class TwinRecords : public CountedRecords {
public:
    explicit TwinRecords(bool cartesian);

    const char* add_limit_name() const override { return "twin operators"; }
    const char* save_question() const override { return "Save changes to current twin operator?"; }
    // A reflection with angle 180 and parent 0: indices 0 0 0 (standard) or 0 0 1 (Cartesian).
    int append(bool by_next) override;
    // Standard " %3d  %-10s  %5d %5d %5d   %8.2f"; Cartesian " %3d  %-10s  %7.4f %7.4f %7.4f  %8.2f".
    std::string line(int n) const override;
    std::string delete_question(int row) const override;
    // Later operators move down; parents that pointed past the removed operator follow it, and
    // those that pointed at it take its parent. The calculated individuals are dropped.
    void remove_row(int row) override;

private:
    bool cartesian_;
};

// One twin operator while its editor shows it.
struct TwinValues : RecordValues {
    explicit TwinValues(bool cartesian) : cartesian(cartesian) {}

    bool cartesian;
    int optype = 0;  // 0 reflection, 1 rotation
    double angle = 180.0;
    int hkl[3] = {0, 0, 0};         // standard mode
    double q[3] = {0.0, 0.0, 1.0};  // Cartesian mode
    int parent = 0;                 // standard mode

    void load(int n) override;
    bool differs(int n) const override;
    // An axis or plane normal of all zero indices is refused; a parent outside 0..n-1 is refused
    // (standard); the Cartesian direction is stored as a unit vector.
    bool store(int n, bool is_new) override;
    // The angle store keeps: 180 for a reflection; for a rotation the angle typed, an angle of 0
    // given as 180 in standard mode.
    double stored_angle() const;
    // False, after the message, when store would refuse the record n.
    bool acceptable(int n) const;
};

// The settings of the twins dialog for all twins.
struct TwinSettings {
    int kind_index = 0;  // 0 contact, 1 interpenetration with intercrystal edges, 2 without
    bool edges_in_faces = false;
    bool cplane_edges_always = false;
    bool scaling_on = false;
    double scale_step = 0.00001;
};

TwinSettings load_twin_settings();
// OK of the twins dialog: twin kind, state, checks, the scale factors of the individuals, and for
// interpenetration the question whether to delete the composition planes.
void store_twin_settings(const TwinSettings& settings);
// Opening the twins dialog: with epitaxial crystals present, asks to delete them; false for No.
bool twins_may_open();
// OK of the twins dialog: composition planes without a twin operator are neither calculated nor
// kept in the data file, so with planes and no operator it asks to delete them; false for No (the
// dialog stays open, for an operator to be added).
bool cplanes_may_close();

// Composition planes 1..ncplane.
class CplaneRecords : public CountedRecords {
public:
    explicit CplaneRecords(bool cartesian);

    const char* add_limit_name() const override { return "composition planes"; }
    const char* save_question() const override { return "Save changes to current composition plane?"; }
    // Add: an indexed plane 0 0 0; Next: a rhombic section 0 0 1, in the Cartesian mode real
    // indices 0 0 0 for both (a zero normal is refused when it is stored).
    int append(bool by_next) override;
    // " %4d     Rhombic section", or " %4d   %5d %5d %5d" / " %4d   %7.4f %7.4f %7.4f".
    std::string line(int n) const override;
    std::string delete_question(int row) const override;
    void remove_row(int row) override;

private:
    bool cartesian_;
};

// One composition plane while its editor shows it.
struct CplaneValues : RecordValues {
    explicit CplaneValues(bool cartesian) : cartesian(cartesian) {}

    bool cartesian;
    int plane_kind = 1;  // 0 rhombic section, 1 indexed plane
    int hkl[3] = {0, 0, 0};
    double q[3] = {0.0, 0.0, 0.0};

    void load(int n) override;
    bool differs(int n) const override;
    // A zero normal of an indexed plane is refused (in the Cartesian mode of any plane); Cartesian
    // normals are stored as unit vectors.
    bool store(int n, bool is_new) override;
    bool acceptable() const;
};
