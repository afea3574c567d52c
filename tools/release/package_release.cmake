# packaging: filled in once the programs exist
