// Lets a subsystem library build before its first routine is written.
