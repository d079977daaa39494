" Corvane scripts
autocmd BufNewFile,BufRead *.cvn setfiletype corvane
