#pragma once
// The table of ending builders. Each row is one builder: its name, the number of
// letters it cuts from the end of the word, and its six endings in case order
// (nominative, genitive, dative, accusative, instrumental, prepositional).
//
// ROW(name, cut, kind, six endings): a two-argument builder. The kind is Plain for
// the ordinary rule; KeepNominative returns the word itself in the nominative;
// WordLetGenitive gives the word "лет" alone in the genitive (its genitive column
// holds that word); YoInStem writes "е" for every "ё" of the stem; YoBeforeEnding
// writes "е" for every "ё" of the stem in the cases that append an ending (the
// stress moves onto the ending: чертёж, чертежа).
// ANIM(name, cut, five endings): a three-argument builder whose accusative is the
// nominative ending for an inanimate noun and the genitive ending for an animate one;
// the accusative column is left out.
//
// A builder's name spells its endings (see endingbuilders.h), and the tests check
// every row against its name.
#define TERVIK_ENDING_BUILDERS(ROW, ANIM) \
    /* cut 0 */ \
    ROW(Decl0_A_U_0_Em_E, 0, Plain, u"", u"а", u"у", u"", u"ем", u"е") \
    ROW(Decl0_A_U_0_Om_E, 0, Plain, u"", u"а", u"у", u"", u"ом", u"е") \
    ROW(Decl0_A_U_A_Om_E, 0, Plain, u"", u"а", u"у", u"а", u"ом", u"е") \
    ROW(Decl0_A_U_A_Em_E, 0, Plain, u"", u"а", u"у", u"а", u"ем", u"е") \
    ANIM(Decl0_H_M_Anim_Mi_H, 0, u"", u"х", u"м", u"ми", u"х") \
    ROW(Decl0_Ego_Emu_0_Im_Em, 0, Plain, u"", u"его", u"ему", u"", u"им", u"ем") \
    ROW(Decl0_A_U_A_Ym_E, 0, Plain, u"", u"а", u"у", u"а", u"ым", u"е") \
    ROW(Decl0_A_U_0_Ym_E, 0, Plain, u"", u"а", u"у", u"", u"ым", u"е") \
    ROW(Decl0_A_A_0_A_A, 0, Plain, u"", u"а", u"а", u"", u"а", u"а") \
    ROW(Decl0_Ogo_Omu_Ogo_Ym_Om, 0, Plain, u"", u"ого", u"ому", u"ого", u"ым", u"ом") \
    ROW(Decl0_Ogo_Omu_0_Im_Om, 0, Plain, u"", u"ого", u"ому", u"", u"им", u"ом") \
    /* cut 1 */ \
    ROW(DeclA_Y_E_U_Oj_E, 1, Plain, u"а", u"ы", u"е", u"у", u"ой", u"е") \
    ROW(DeclA_I_E_U_Oj_E, 1, Plain, u"а", u"и", u"е", u"у", u"ой", u"е") \
    ROW(DeclA_I_E_U_Ej_E, 1, Plain, u"а", u"и", u"е", u"у", u"ей", u"е") \
    ROW(DeclA_Ov_Am_A_Ami_Ah, 1, Plain, u"а", u"ов", u"ам", u"а", u"ами", u"ах") \
    ROW(DeclA_0_Am_A_Ami_Ah, 1, Plain, u"а", u"", u"ам", u"а", u"ами", u"ах") \
    ROW(DeclA_0_Am_0_Ami_Ah, 1, Plain, u"а", u"", u"ам", u"", u"ами", u"ах") \
    ROW(DeclI_Ov_Am_Ov_Ami_Ah, 1, Plain, u"и", u"ов", u"ам", u"ов", u"ами", u"ах") \
    ROW(DeclY_Ov_Am_Ov_Ami_Ah, 1, Plain, u"ы", u"ов", u"ам", u"ов", u"ами", u"ах") \
    ROW(DeclI_0_Am_I_Ami_Ah, 1, Plain, u"и", u"", u"ам", u"и", u"ами", u"ах") \
    ROW(DeclY_0_Am_Y_Ami_Ah, 1, Plain, u"ы", u"", u"ам", u"ы", u"ами", u"ах") \
    ROW(DeclI_0_Am_0_Ami_Ah, 1, Plain, u"и", u"", u"ам", u"", u"ами", u"ах") \
    ROW(DeclY_0_Am_0_Ami_Ah, 1, Plain, u"ы", u"", u"ам", u"", u"ами", u"ах") \
    ROW(DeclI_Ov_Am_I_Ami_Ah, 1, Plain, u"и", u"ов", u"ам", u"и", u"ами", u"ах") \
    ROW(DeclY_Ov_Am_Y_Ami_Ah, 1, Plain, u"ы", u"ов", u"ам", u"ы", u"ами", u"ах") \
    ROW(DeclY_Ev_Am_Y_Ami_Ah, 1, Plain, u"ы", u"ев", u"ам", u"ы", u"ами", u"ах") \
    ROW(DeclI_Ej_Am_I_Ami_Ah, 1, Plain, u"и", u"ей", u"ам", u"и", u"ами", u"ах") \
    ROW(DeclI_Ej_Am_Ej_Ami_Ah, 1, Plain, u"и", u"ей", u"ам", u"ей", u"ами", u"ах") \
    ROW(DeclI_Ej_Jam_I_Jami_Jah, 1, Plain, u"и", u"ей", u"ям", u"и", u"ями", u"ях") \
    ROW(DeclI_Ej_Jam_I_Qmi_Jah, 1, Plain, u"и", u"ей", u"ям", u"и", u"ьми", u"ях") \
    ROW(DeclI_Q_Jam_I_Jami_Jah, 1, Plain, u"и", u"ь", u"ям", u"и", u"ями", u"ях") \
    ROW(DeclI_Ev_Jam_I_Jami_Jah, 1, Plain, u"и", u"ев", u"ям", u"и", u"ями", u"ях") \
    ROW(DeclI_Ej_Jam_Ej_Qmi_Jah, 1, Plain, u"и", u"ей", u"ям", u"ей", u"ьми", u"ях") \
    ROW(DeclI_Ej_Jam_Ej_Jami_Jah, 1, Plain, u"и", u"ей", u"ям", u"ей", u"ями", u"ях") \
    ROW(DeclI_J_Jam_J_Jami_Jah, 1, Plain, u"и", u"й", u"ям", u"й", u"ями", u"ях") \
    ROW(DeclI_Ih_Im_Ih_Imi_Ih, 1, Plain, u"и", u"их", u"им", u"их", u"ими", u"их") \
    ROW(DeclY_WordLet_Am_Y_Ami_Ah, 1, WordLetGenitive, u"ы", u"лет", u"ам", u"ы", u"ами", u"ах") \
    ROW(DeclJa_I_E_Ju_Ej_E, 1, Plain, u"я", u"и", u"е", u"ю", u"ей", u"е") \
    ROW(DeclI_J_Jam_I_Jami_Jah, 1, Plain, u"и", u"й", u"ям", u"и", u"ями", u"ях") \
    ROW(DeclJa_Eni_Eni_Ja_Enem_Eni, 1, Plain, u"я", u"ени", u"ени", u"я", u"енем", u"ени") \
    ROW(DeclQ_Eni_Eni_Q_Enqju_Eni, 1, Plain, u"ь", u"ени", u"ени", u"ь", u"енью", u"ени") \
    ROW(DeclQ_I_I_Q_Qju_I, 1, Plain, u"ь", u"и", u"и", u"ь", u"ью", u"и") \
    ROW(DeclQ_I_I_Q_Em_I, 1, Plain, u"ь", u"и", u"и", u"ь", u"ем", u"и") \
    ROW(DeclQ_Ja_Ju_Q_Em_E, 1, Plain, u"ь", u"я", u"ю", u"ь", u"ем", u"е") \
    ROW(DeclX_Ja_Ju_Ja_Em_E, 1, KeepNominative, u"", u"я", u"ю", u"я", u"ем", u"е") \
    ROW(DeclQ_Eri_Eri_Q_Erqju_Eri, 1, Plain, u"ь", u"ери", u"ери", u"ь", u"ерью", u"ери") \
    ROW(DeclJa_Ej_Jam_Ja_Jami_Jah, 1, Plain, u"я", u"ей", u"ям", u"я", u"ями", u"ях") \
    ROW(DeclJa_Ej_Ej_Ju_Ej_Ej, 1, Plain, u"я", u"ей", u"ей", u"ю", u"ей", u"ей") \
    ROW(DeclO_A_U_O_Om_E, 1, Plain, u"о", u"а", u"у", u"о", u"ом", u"е") \
    ROW(DeclO_A_U_O_Ym_E, 1, Plain, u"о", u"а", u"у", u"о", u"ым", u"е") \
    ROW(DeclJ_Ja_Ju_J_Em_E, 1, Plain, u"й", u"я", u"ю", u"й", u"ем", u"е") \
    ROW(DeclJa_Ev_Jam_Ja_Jami_Jah, 1, Plain, u"я", u"ев", u"ям", u"я", u"ями", u"ях") \
    ANIM(DeclE_H_M_Anim_Mi_H, 1, u"е", u"х", u"м", u"ми", u"х") \
    ROW(DeclE_I_U_E_Em_E, 1, Plain, u"е", u"и", u"у", u"е", u"ем", u"е") \
    ROW(DeclE_Ja_Ju_E_Em_E, 1, Plain, u"е", u"я", u"ю", u"е", u"ем", u"е") \
    ROW(DeclE_Ih_Im_Ih_Imi_Ih, 1, Plain, u"е", u"их", u"им", u"их", u"ими", u"их") \
    ROW(DeclE_Ego_Emu_E_Im_Em, 1, Plain, u"е", u"его", u"ему", u"е", u"им", u"ем") \
    ROW(DeclE_Ego_Emu_E_Em_Em, 1, Plain, u"е", u"его", u"ему", u"е", u"ем", u"ем") \
    ROW(DeclJa_I_I_Ju_Ej_I, 1, Plain, u"я", u"и", u"и", u"ю", u"ей", u"и") \
    ROW(DeclJa_J_Jam_Ja_Jami_Jah, 1, Plain, u"я", u"й", u"ям", u"я", u"ями", u"ях") \
    ROW(DeclJa_Ev_Jam_Ev_Jami_Jah, 1, Plain, u"я", u"ев", u"ям", u"ев", u"ями", u"ях") \
    ROW(DeclA_Oj_Oj_U_Oj_Oj, 1, Plain, u"а", u"ой", u"ой", u"у", u"ой", u"ой") \
    ROW(DeclO_Ogo_Omu_Ogo_Im_Om, 1, Plain, u"о", u"ого", u"ому", u"ого", u"им", u"ом") \
    ROW(DeclE_Ja_Ju_E_Em_I, 1, Plain, u"е", u"я", u"ю", u"е", u"ем", u"и") \
    ROW(DeclE_0_Am_0_Ami_Ah, 1, Plain, u"е", u"", u"ам", u"", u"ами", u"ах") \
    ROW(DeclE_Eh_Em_E_Qmja_Eh, 1, Plain, u"е", u"ех", u"ем", u"е", u"ьмя", u"ех") \
    ROW(DeclE_A_U_E_Em_E, 1, Plain, u"е", u"а", u"у", u"е", u"ем", u"е") \
    ROW(DeclA_Y_E_U_Ej_E, 1, Plain, u"а", u"ы", u"е", u"у", u"ей", u"е") \
    ROW(DeclA_Ej_Am_Ej_Ami_Ah, 1, Plain, u"а", u"ей", u"ам", u"ей", u"ами", u"ах") \
    ROW(DeclA_Ov_Am_Ov_Ami_Ah, 1, Plain, u"а", u"ов", u"ам", u"ов", u"ами", u"ах") \
    ROW(DeclY_Ev_Am_Ev_Ami_Ah, 1, Plain, u"ы", u"ев", u"ам", u"ев", u"ами", u"ах") \
    ROW(DeclI_Ev_Jam_Ev_Jami_Jah, 1, Plain, u"и", u"ев", u"ям", u"ев", u"ями", u"ях") \
    ROW(DeclQ_A_U_A_Om_E, 1, Plain, u"ь", u"а", u"у", u"а", u"ом", u"е") \
    ROW(DeclO_Yh_Ym_Yh_Ymi_Yh, 1, Plain, u"о", u"ых", u"ым", u"ых", u"ыми", u"ых") \
    ROW(DeclA_Ev_Am_A_Ami_Ah, 1, Plain, u"а", u"ев", u"ам", u"а", u"ами", u"ах") \
    ROW(DeclO_A_A_O_A_A, 1, Plain, u"о", u"а", u"а", u"о", u"а", u"а") \
    ROW(DeclA_Oih_Oim_A_Oimi_Oih, 1, Plain, u"а", u"оих", u"оим", u"а", u"оими", u"оих") \
    ANIM(DeclJ_Ego_Emu_Anim_Im_Em, 1, u"й", u"его", u"ему", u"им", u"ем") \
    ROW(DeclO_Ogo_Omu_O_Im_Om, 1, Plain, u"о", u"ого", u"ому", u"о", u"им", u"ом") \
    ROW(DeclO_Ogo_Omu_O_Em_Om, 1, Plain, u"о", u"ого", u"ому", u"о", u"ем", u"ом") \
    ROW(DeclJa_Ej_Jam_Ej_Jami_Jah, 1, Plain, u"я", u"ей", u"ям", u"ей", u"ями", u"ях") \
    ROW(DeclJ_Ja_Ju_Ja_Em_I, 1, Plain, u"й", u"я", u"ю", u"я", u"ем", u"и") \
    ROW(DeclJ_Ja_Ju_J_Em_I, 1, Plain, u"й", u"я", u"ю", u"й", u"ем", u"и") \
    ROW(DeclI_Q_Jam_Q_Jami_Jah, 1, Plain, u"и", u"ь", u"ям", u"ь", u"ями", u"ях") \
    /* cut 2 */ \
    ROW(DeclKi_Ek_Kam_Ki_Kami_Kah, 2, Plain, u"ки", u"ек", u"кам", u"ки", u"ками", u"ках") \
    ROW(DeclKi_Ek_Kam_Ek_Kami_Kah, 2, Plain, u"ки", u"ек", u"кам", u"ек", u"ками", u"ках") \
    ROW(DeclKi_Ok_Kam_Ki_Kami_Kah, 2, Plain, u"ки", u"ок", u"кам", u"ки", u"ками", u"ках") \
    ROW(DeclKi_Ok_Kam_Ok_Kami_Kah, 2, Plain, u"ки", u"ок", u"кам", u"ок", u"ками", u"ках") \
    ROW(DeclCy_Ec_Cam_Ec_Cami_Cah, 2, Plain, u"цы", u"ец", u"цам", u"ец", u"цами", u"цах") \
    ROW(DeclLi_Elq_Ljam_Li_Ljami_Ljah, 2, Plain, u"ли", u"ель", u"лям", u"ли", u"лями", u"лях") \
    ROW(DeclLy_Ol_Lam_Ly_Lami_Lah, 2, Plain, u"лы", u"ол", u"лам", u"лы", u"лами", u"лах") \
    ROW(DeclLy_El_Lam_Ly_Lami_Lah, 2, Plain, u"лы", u"ел", u"лам", u"лы", u"лами", u"лах") \
    ROW(DeclLa_El_Lam_La_Lami_Lah, 2, Plain, u"ла", u"ел", u"лам", u"ла", u"лами", u"лах") \
    ROW(DeclEc_Qca_Qcu_Ec_Qcom_Qce, 2, Plain, u"ец", u"ьца", u"ьцу", u"ец", u"ьцом", u"ьце") \
    ROW(DeclEc_Ca_Cu_Ca_Com_Ce, 2, Plain, u"ец", u"ца", u"цу", u"ца", u"цом", u"це") \
    ROW(DeclJac_Jca_Jcu_Jca_Jcem_Jce, 2, Plain, u"яц", u"йца", u"йцу", u"йца", u"йцем", u"йце") \
    ROW(DeclOt_Ogo_Omu_Ot_Im_Om, 2, Plain, u"от", u"ого", u"ому", u"от", u"им", u"ом") \
    ROW(DeclNa_On_Nam_Na_Nami_Nah, 2, Plain, u"на", u"он", u"нам", u"на", u"нами", u"нах") \
    ROW(DeclNy_En_Nam_Ny_Nami_Nah, 2, Plain, u"ны", u"ен", u"нам", u"ны", u"нами", u"нах") \
    ROW(DeclRa_Er_Ram_Ra_Rami_Rah, 2, Plain, u"ра", u"ер", u"рам", u"ра", u"рами", u"рах") \
    ROW(DeclEn_Na_Nu_Na_Nom_Ne, 2, Plain, u"ен", u"на", u"ну", u"на", u"ном", u"не") \
    ROW(DeclIn_Nogo_Nomu_Nogo_Nim_Nom, 2, Plain, u"ин", u"ного", u"ному", u"ного", u"ним", u"ном") \
    ANIM(DeclIn_Nogo_Nomu_Anim_Nim_Nom, 2, u"ин", u"ного", u"ному", u"ним", u"ном") \
    ROW(DeclEm_Jma_Jmu_Em_Jmom_Jme, 2, Plain, u"ем", u"йма", u"йму", u"ем", u"ймом", u"йме") \
    ROW(DeclEl_La_Lu_El_Lom_Le, 2, Plain, u"ел", u"ла", u"лу", u"ел", u"лом", u"ле") \
    ROW(DeclOl_La_Lu_La_Lom_Le, 2, Plain, u"ол", u"ла", u"лу", u"ла", u"лом", u"ле") \
    ROW(DeclEl_La_Lu_La_Lom_Le, 2, Plain, u"ел", u"ла", u"лу", u"ла", u"лом", u"ле") \
    ROW(DeclOl_La_Lu_Ol_Lom_Le, 2, Plain, u"ол", u"ла", u"лу", u"ол", u"лом", u"ле") \
    ROW(DeclEk_Jka_Jku_Ek_Jkom_Jke, 2, Plain, u"ек", u"йка", u"йку", u"ек", u"йком", u"йке") \
    ROW(DeclEj_Qja_Qju_Ej_Qem_Qe, 2, Plain, u"ей", u"ья", u"ью", u"ей", u"ьем", u"ье") \
    ANIM(DeclIj_Ogo_Omu_Anim_Im_Om, 2, u"ий", u"ого", u"ому", u"им", u"ом") \
    ANIM(DeclIj_Ego_Emu_Anim_Im_Em, 2, u"ий", u"его", u"ему", u"им", u"ем") \
    ANIM(DeclYj_Ogo_Omu_Anim_Ym_Om, 2, u"ый", u"ого", u"ому", u"ым", u"ом") \
    ROW(DeclAja_Oj_Oj_Uju_Oj_Oj, 2, Plain, u"ая", u"ой", u"ой", u"ую", u"ой", u"ой") \
    ROW(DeclAja_Ej_Ej_Uju_Ej_Ej, 2, Plain, u"ая", u"ей", u"ей", u"ую", u"ей", u"ей") \
    ROW(DeclJaja_Ej_Ej_Juju_Ej_Ej, 2, Plain, u"яя", u"ей", u"ей", u"юю", u"ей", u"ей") \
    ROW(DeclQja_Ej_Qjam_Ej_Qjami_Qjah, 2, Plain, u"ья", u"ей", u"ьям", u"ей", u"ьями", u"ьях") \
    ROW(DeclNi_En_Njam_Ni_Njami_Njah, 2, Plain, u"ни", u"ен", u"ням", u"ни", u"нями", u"нях") \
    ROW(DeclEe_Ego_Emu_Ee_Im_Em, 2, Plain, u"ее", u"его", u"ему", u"ее", u"им", u"ем") \
    ROW(DeclOe_Ogo_Omu_Oe_Ym_Om, 2, Plain, u"ое", u"ого", u"ому", u"ое", u"ым", u"ом") \
    ROW(DeclOe_Ogo_Omu_Oe_Im_Om, 2, Plain, u"ое", u"ого", u"ому", u"ое", u"им", u"ом") \
    ROW(DeclQja_Ij_Qjam_Qja_Qjami_Qjah, 2, Plain, u"ья", u"ий", u"ьям", u"ья", u"ьями", u"ьях") \
    ROW(DeclEj_Qja_Qju_Qja_Qem_Qe, 2, Plain, u"ей", u"ья", u"ью", u"ья", u"ьем", u"ье") \
    ANIM(DeclIj_Qego_Qemu_Anim_Qim_Qem, 2, u"ий", u"ьего", u"ьему", u"ьим", u"ьем") \
    ANIM(DeclOj_Ogo_Omu_Anim_Ym_Om, 2, u"ой", u"ого", u"ому", u"ым", u"ом") \
    ANIM(DeclOj_Ogo_Omu_Anim_Im_Om, 2, u"ой", u"ого", u"ому", u"им", u"ом") \
    ANIM(DeclQi_Ih_Im_Anim_Imi_Ih, 2, u"ьи", u"их", u"им", u"ими", u"их") \
    ROW(DeclQja_Ej_Qjam_Qja_Qjami_Qjah, 2, Plain, u"ья", u"ей", u"ьям", u"ья", u"ьями", u"ьях") \
    ROW(DeclEk_Ka_Ku_Ek_Kom_Ke, 2, Plain, u"ек", u"ка", u"ку", u"ек", u"ком", u"ке") \
    ROW(DeclEk_Qka_Qku_Qka_Qkom_Qke, 2, Plain, u"ек", u"ька", u"ьку", u"ька", u"ьком", u"ьке") \
    ROW(DeclEk_Qka_Qku_Ek_Qkom_Qke, 2, Plain, u"ек", u"ька", u"ьку", u"ек", u"ьком", u"ьке") \
    ROW(DeclEk_Ka_Ku_Ka_Kom_Ke, 2, Plain, u"ек", u"ка", u"ку", u"ка", u"ком", u"ке") \
    ROW(DeclOk_Ka_Ku_Ok_Kom_Ke, 2, Plain, u"ок", u"ка", u"ку", u"ок", u"ком", u"ке") \
    ROW(DeclOk_Ka_Ku_Ka_Kom_Ke, 2, Plain, u"ок", u"ка", u"ку", u"ка", u"ком", u"ке") \
    ROW(DeclNi_En_Njam_En_Njami_Njah, 2, Plain, u"ни", u"ен", u"ням", u"ен", u"нями", u"нях") \
    ROW(DeclLa_Ol_Lam_La_Lami_Lah, 2, Plain, u"ла", u"ол", u"лам", u"ла", u"лами", u"лах") \
    ROW(DeclNa_En_Nam_Na_Nami_Nah, 2, Plain, u"на", u"ен", u"нам", u"на", u"нами", u"нах") \
    ROW(DeclEr_Ra_Ru_Ra_Rom_Re, 2, Plain, u"ер", u"ра", u"ру", u"ра", u"ром", u"ре") \
    ROW(DeclOr_Ra_Ru_Ra_Rom_Re, 2, Plain, u"ор", u"ра", u"ру", u"ра", u"ром", u"ре") \
    ROW(DeclEr_Ra_Ru_Er_Rom_Re, 2, Plain, u"ер", u"ра", u"ру", u"ер", u"ром", u"ре") \
    ROW(DeclOr_Ra_Ru_Or_Rom_Re, 2, Plain, u"ор", u"ра", u"ру", u"ор", u"ром", u"ре") \
    ROW(DeclRy_Er_Ram_Er_Rami_Rah, 2, YoInStem, u"ры", u"ер", u"рам", u"ер", u"рами", u"рах") \
    ROW(DeclEc_Jca_Jcu_Jca_Jcem_Jce, 2, Plain, u"ец", u"йца", u"йцу", u"йца", u"йцем", u"йце") \
    ROW(DeclEc_Jca_Jcu_Jca_Jcom_Jce, 2, Plain, u"ец", u"йца", u"йцу", u"йца", u"йцом", u"йце") \
    ROW(DeclEc_Ca_Cu_Ec_Com_Ce, 2, Plain, u"ец", u"ца", u"цу", u"ец", u"цом", u"це") \
    ROW(DeclEc_Ca_Cu_Ec_Cem_Ce, 2, Plain, u"ец", u"ца", u"цу", u"ец", u"цем", u"це") \
    ROW(DeclEc_Ca_Cu_Ca_Cem_Ce, 2, Plain, u"ец", u"ца", u"цу", u"ца", u"цем", u"це") \
    ROW(DeclEc_Qca_Qcu_Qca_Qcem_Qce, 2, Plain, u"ец", u"ьца", u"ьцу", u"ьца", u"ьцем", u"ьце") \
    ROW(DeclEc_Qca_Qcu_Qca_Qcom_Qce, 2, Plain, u"ец", u"ьца", u"ьцу", u"ьца", u"ьцом", u"ьце") \
    ROW(DeclEc_Qca_Qcu_Ec_Qcem_Qce, 2, Plain, u"ец", u"ьца", u"ьцу", u"ец", u"ьцем", u"ьце") \
    ROW(DeclOb_Ba_Bu_Ob_Bom_Be, 2, Plain, u"об", u"ба", u"бу", u"об", u"бом", u"бе") \
    ROW(DeclOh_Ha_Hu_Oh_Hom_He, 2, Plain, u"ох", u"ха", u"ху", u"ох", u"хом", u"хе") \
    ROW(DeclOv_Va_Vu_Ov_Vom_Ve, 2, Plain, u"ов", u"ва", u"ву", u"ов", u"вом", u"ве") \
    ROW(DeclEd_Qda_Qdu_Ed_Qdom_Qde, 2, Plain, u"ед", u"ьда", u"ьду", u"ед", u"ьдом", u"ьде") \
    ROW(DeclEv_Qva_Qvu_Qva_Qvom_Qve, 2, Plain, u"ев", u"ьва", u"ьву", u"ьва", u"ьвом", u"ьве") \
    ANIM(DeclEj_Ego_Emu_Anim_Im_Em, 2, u"ей", u"его", u"ему", u"им", u"ем") \
    ROW(DeclIe_Ego_Emu_Ie_Im_Em, 2, Plain, u"ие", u"его", u"ему", u"ие", u"им", u"ем") \
    ROW(DeclOt_Ta_Tu_Ot_Tom_Te, 2, Plain, u"от", u"та", u"ту", u"от", u"том", u"те") \
    ROW(DeclOt_Ogo_Omu_Ot_Em_Om, 2, Plain, u"от", u"ого", u"ому", u"от", u"ем", u"ом") \
    ROW(DeclEs_Sa_Su_Es_Som_Se, 2, Plain, u"ес", u"са", u"су", u"ес", u"сом", u"се") \
    ROW(DeclOn_Na_Nu_On_Nom_Ne, 2, Plain, u"он", u"на", u"ну", u"он", u"ном", u"не") \
    ROW(DeclEn_Qna_Qnu_En_Qnom_Qne, 2, Plain, u"ен", u"ьна", u"ьну", u"ен", u"ьном", u"ьне") \
    ROW(DeclQi_Ej_Qjam_Qi_Qjami_Qjah, 2, Plain, u"ьи", u"ей", u"ьям", u"ьи", u"ьями", u"ьях") \
    ROW(DeclCa_Ec_Cam_Ca_Cami_Cah, 2, Plain, u"ца", u"ец", u"цам", u"ца", u"цами", u"цах") \
    ROW(DeclNi_Enq_Njam_Ni_Njami_Njah, 2, Plain, u"ни", u"ень", u"ням", u"ни", u"нями", u"нях") \
    ROW(DeclNi_Onq_Njam_Ni_Njami_Njah, 2, Plain, u"ни", u"онь", u"ням", u"ни", u"нями", u"нях") \
    ROW(DeclQi_Ej_Qjam_Ej_Qjami_Qjah, 2, Plain, u"ьи", u"ей", u"ьям", u"ей", u"ьями", u"ьях") \
    /* cut 3 */ \
    ROW(DeclJki_Ek_Jkam_Ek_Jkami_Jkah, 3, Plain, u"йки", u"ек", u"йкам", u"ек", u"йками", u"йках") \
    ROW(DeclQgi_Eg_Qgam_Qgi_Qgami_Qgah, 3, Plain, u"ьги", u"ег", u"ьгам", u"ьги", u"ьгами", u"ьгах") \
    ROW(DeclJki_Ek_Jkam_Jki_Jkami_Jkah, 3, Plain, u"йки", u"ек", u"йкам", u"йки", u"йками", u"йках") \
    ROW(DeclQki_Ek_Qkam_Qki_Qkami_Qkah, 3, Plain, u"ьки", u"ек", u"ькам", u"ьки", u"ьками", u"ьках") \
    ROW(DeclQki_Ek_Qkam_Ek_Qkami_Qkah, 3, Plain, u"ьки", u"ек", u"ькам", u"ек", u"ьками", u"ьках") \
    ROW(DeclEnq_Nja_Nju_Enq_Nem_Ne, 3, Plain, u"ень", u"ня", u"ню", u"ень", u"нем", u"не") \
    ROW(DeclEnq_Nja_Nju_Nja_Nem_Ne, 3, Plain, u"ень", u"ня", u"ню", u"ня", u"нем", u"не") \
    ROW(DeclOnq_Nja_Nju_Onq_Nem_Ne, 3, Plain, u"онь", u"ня", u"ню", u"онь", u"нем", u"не") \
    ROW(DeclOlq_Lja_Lju_Olq_Lem_Le, 3, Plain, u"оль", u"ля", u"лю", u"оль", u"лем", u"ле") \
    ROW(DeclEbja_Ebja_Ebe_Ebja_Oboj_Ebe, 3, Plain, u"ебя", u"ебя", u"ебе", u"ебя", u"обой", u"ебе") \
    ROW(DeclOzhq_Zhi_Zhi_Ozhq_Ozhqju_Zhi, 3, Plain, u"ожь", u"жи", u"жи", u"ожь", u"ожью", u"жи") \
    ROW(DeclJca_Ic_Jcam_Jca_Jcami_Jcah, 3, Plain, u"йца", u"иц", u"йцам", u"йца", u"йцами", u"йцах") \
    ROW(DeclOvq_Vi_Vi_Ovq_Ovqju_Vi, 3, Plain, u"овь", u"ви", u"ви", u"овь", u"овью", u"ви") \
    ROW(DeclEmq_Qmi_Qmi_Emq_Emqju_Qmi, 3, Plain, u"емь", u"ьми", u"ьми", u"емь", u"емью", u"ьми") \
    ROW(DeclOtq_Tja_Tju_Otq_Tem_Te, 3, Plain, u"оть", u"тя", u"тю", u"оть", u"тем", u"те") \
    ROW(DeclQma_Em_Qmam_Qma_Qmami_Qmah, 3, Plain, u"ьма", u"ем", u"ьмам", u"ьма", u"ьмами", u"ьмах") \
    ROW(DeclQmy_Em_Qmam_Qmy_Qmami_Qmah, 3, Plain, u"ьмы", u"ем", u"ьмам", u"ьмы", u"ьмами", u"ьмах") \
    ROW(DeclQca_Ec_Qcam_Qca_Qcami_Qcah, 3, Plain, u"ьца", u"ец", u"ьцам", u"ьца", u"ьцами", u"ьцах") \
    /* cut 4 */ \
    ROW(DeclIjsja_Egosja_Emusja_Ijsja_Imsja_Emsja, 4, Plain, u"ийся", u"егося", u"емуся", u"ийся", u"имся", u"емся") \
    ROW(DeclEesja_Egosja_Emusja_Eesja_Imsja_Emsja, 4, Plain, u"ееся", u"егося", u"емуся", u"ееся", u"имся", u"емся") \
    ROW(DeclAjasja_Ejsja_Ejsja_Ajasja_Ejsja_Ejsja, 4, Plain, u"аяся", u"ейся", u"ейся", u"аяся", u"ейся", u"ейся") \
    ROW(DeclIesja_Ihsja_Imsja_Iesja_Imisja_Ihsja, 4, Plain, u"иеся", u"ихся", u"имся", u"иеся", u"имися", u"ихся") \
    /* animate accusatives: пёс, and наш, ваш, сам, тот before an animate noun */ \
    ROW(DeclEs_Sa_Su_Sa_Som_Se, 2, Plain, u"ес", u"са", u"су", u"са", u"сом", u"се") \
    ANIM(Decl0_Ego_Emu_Anim_Im_Em, 0, u"", u"его", u"ему", u"им", u"ем") \
    ANIM(Decl0_Ogo_Omu_Anim_Im_Om, 0, u"", u"ого", u"ому", u"им", u"ом") \
    ANIM(DeclOt_Ogo_Omu_Anim_Em_Om, 2, u"от", u"ого", u"ому", u"ем", u"ом") \
    /* corrections of the rule tables: ё before a stressed ending (чертёж, осётр) */ \
    ROW(DeclYo0_A_U_0_Om_E, 0, YoBeforeEnding, u"", u"а", u"у", u"", u"ом", u"е") \
    ROW(DeclYo0_A_U_A_Om_E, 0, YoBeforeEnding, u"", u"а", u"у", u"а", u"ом", u"е") \
    /* end */
