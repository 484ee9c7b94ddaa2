// Nothing of its own: the target that compiles the precompiled header of the test programs.
