// "Interfacial Angle (Cartesian)": the angle tool of Cartesian mode, with real indices.
#pragma once

#include "interfacial_angle.h"

class Qangle : public AngleWindow<double> {
public:
    Qangle() : AngleWindow<double>("Interfacial Angle (Cartesian)", 100) {}
};
