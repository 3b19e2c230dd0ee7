# Installation rules (filled in later)
