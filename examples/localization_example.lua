-- Localised texts. At start-up, before this script runs, the program reads the dictionary of the
-- running locale, Resources/<locale>/quillet/veyra_dictionary.dat. The bundle ships an en_US and
-- a de_DE dictionary holding this example's keys (resources/<locale>/quillet/ in the source
-- tree): the example runs in German when the environment asks for it (LANG=de_DE.UTF-8), and in
-- en_US otherwise.
require "zellua.zelLocale"
print("  texts of the " .. zelLocale.ApplicationLanguage() .. " dictionary:")

-- A literal names a key and a default text: "$$$/key=default". The dictionary's text for the key
-- comes back, or the default text when the dictionary has none.
for _, key in ipairs({ "Quoted", "Escapes", "Entities" }) do
  print("  " .. key .. ": " .. VyAppUtils.GetLocalizedString("$$$/glimmet/example/" .. key .. "=(not in the dictionary)"))
end
-- zelString.Localize asks the same dictionary.
print("  " .. zelString.Localize("$$$/glimmet/example/Title=(not in the dictionary)"))

-- A default text is converted as dictionary texts are: its escapes and entities too.
print("  " .. VyAppUtils.GetLocalizedString("$$$/glimmet/example/Missing=A default text: caf#{eacute} ^[quoted^]"))
-- A literal without "=" is no lookup: it comes back as it is.
print("  " .. VyAppUtils.GetLocalizedString("$$$/glimmet/example/Quoted"))
